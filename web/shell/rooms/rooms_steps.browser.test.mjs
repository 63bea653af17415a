import { test } from "node:test";
import assert from "node:assert/strict";
import { openReadyApp } from "../../test_support/browser.mjs";

const savedJob = (page) => page.evaluate(() => JSON.parse(QVStore.get(Product.storageKeys().jobs))[0]);
const savedSettings = (page) => page.evaluate(() => JSON.parse(QVStore.get(Product.storageKeys().settings)));

// A new interior painting job from New estimate, on its rooms step with at
// least one room card.
async function newPaintJob(page) {
  await page.locator("[data-trade=paint]").click();
  await page.getByText(/^Step 1 of \d+ · Customer$/).waitFor();
  await page.getByRole("link", { name: "Rooms", exact: true }).click();
  await page.getByText(/^Step 3 of \d+ · Rooms$/).waitFor();
  if ((await page.locator(".room-card").count()) === 0) {
    await page.getByRole("button", { name: "+ Add Room" }).click();
  }
}

// Types into a field and reads the live parts in the same task: the card
// line and the summary bar must follow the keystroke, not the later redraw.
function typeAndRead(input, text) {
  return input.evaluate((el, typed) => {
    el.value = typed;
    el.dispatchEvent(new Event("input", { bubbles: true }));
    const card = el.closest(".room-card");
    return {
      note: el.closest(".field").querySelector(".field-note-slot").textContent.trim(),
      line: card.querySelector(".room-size").textContent.trim(),
      warned: card.querySelector(".room-size .unpriced") !== null,
      bar: document.querySelector(".summary-bar").textContent.replace(/\s+/g, " ").trim(),
    };
  }, text);
}

// A paint's color name is what the rooms pick it by; the starting reminder
// shows greyed in an empty box and stays saved until a name is typed.
test("the paint picks show each named color, and the reminder is a placeholder", async () => {
  const app = await openReadyApp("/#/new");
  try {
    const { page } = app;
    await newPaintJob(page);
    await page.getByRole("link", { name: "Paint schedule", exact: true }).click();
    const color = page.locator("[data-paint=P1]").getByLabel("Color name");
    assert.equal(await color.inputValue(), "");
    assert.equal(await color.getAttribute("placeholder"), "To be selected");
    assert.equal((await savedJob(page)).paints[0].color, "To be selected");
    await color.fill("Agreeable Gray");
    await page.getByRole("link", { name: "Rooms", exact: true }).click();
    const walls = page.locator(".room-card").first().getByLabel("Wall paint");
    assert.deepEqual((await walls.locator("option").allTextContents()).slice(0, 4), [
      "Not painted",
      "P1 · Agreeable Gray",
      "P2",
      "P3",
    ]);
    assert.equal(await walls.locator("option:checked").textContent(), "P1 · Agreeable Gray");
    await page.waitForTimeout(300);
    assert.equal((await savedJob(page)).paints[0].color, "Agreeable Gray");
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

test("two rooms typed in contractor lengths price the job and fill the paint schedule", async () => {
  const app = await openReadyApp("/#/new");
  try {
    const { page } = app;
    await newPaintJob(page);
    const bar = page.locator(".summary-bar");
    await bar.filter({ hasText: "Prices show up once you enter rooms with their sizes." }).waitFor();

    const first = page.locator(".room-card").first();
    await first.getByLabel("Room name").fill("Living room");
    await first.getByLabel("Width", { exact: true }).fill("12");
    const typed = await typeAndRead(first.getByLabel("Length", { exact: true }), `12'6"`);
    assert.equal(typed.note, "= 12.5 ft");
    assert.match(typed.line, /^150 sf floor · [\d,]+ sf walls$/);
    assert.ok(!typed.warned, "a priced room's line is not a warning");
    assert.match(typed.bar, /Better \$[\d,]+/);

    await page.getByRole("button", { name: "+ Add Room" }).click();
    const second = page.locator(".room-card").nth(1);
    await second.getByLabel("Room name").fill("Bedroom");
    await second.getByLabel("Length", { exact: true }).fill("11' 3\"");
    await second.getByLabel("Width", { exact: true }).fill("10-6");
    await second.getByLabel("Ceiling", { exact: true }).fill("9");
    await second.getByLabel("Wall paint").selectOption("P2");
    await second
      .locator(".room-size")
      .filter({ hasText: /^118\.1 sf floor|^118 sf floor/ })
      .waitFor();
    const price = await bar.locator(".sum-price").textContent();
    assert.match(price, /\$[\d,]+/);

    await page.waitForTimeout(300);
    const job = await savedJob(page);
    assert.deepEqual(
      job.rooms.map((r) => [r.name, r.L, r.W, r.H, r.wallp]),
      [
        ["Living room", 12.5, 12, 8, "P1"],
        ["Bedroom", 11.25, 10.5, 9, "P2"],
      ],
    );

    await page.getByRole("link", { name: "Paint schedule →" }).click();
    const totals = page.locator(".paint-totals");
    assert.match(
      await totals.textContent(),
      /^4 paints used · [\d.]+ gal · \$[\d,]+ paint cost at your store prices$/,
    );
    const p2 = page.locator("[data-paint=P2]");
    assert.equal(await p2.locator(".paint-use").textContent(), "walls");
    assert.match(await p2.locator(".paint-tag").textContent(), /^DEFAULT \$[\d.]+\/GAL$/);
    await p2
      .getByText(/^Blank uses your default of \$[\d.]+\/gal \(Settings → Interior paint\)\.$/)
      .waitFor();
    // A used paint with a store price loses its tag, and the totals follow.
    const before = await totals.textContent();
    await p2.getByLabel("Price per gallon (Better product)").fill("80");
    assert.equal(await p2.locator(".paint-tag").textContent(), "");
    assert.notEqual(await totals.textContent(), before);
    // Unused paints past the first five start folded.
    const p7 = page.locator("[data-paint=P7]");
    assert.equal(await p7.evaluate((d) => d.open), false);
    assert.equal(await p7.locator(".paint-use").textContent(), "Not used in any room yet");
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

test("a room with a length and no width is flagged, priced as no room, and Ready to send goes", async () => {
  const app = await openReadyApp("/#/new");
  try {
    const { page } = app;
    await newPaintJob(page);
    const first = page.locator(".room-card").first();
    await first.getByLabel("Room name").fill("Living room");
    await first.getByLabel("Length", { exact: true }).fill("14");
    await first.getByLabel("Width", { exact: true }).fill("12");
    const ready = page.locator(".summary-bar .ready, .summary-bar a.checks");
    await ready.filter({ hasText: /^Ready to send$/ }).waitFor();
    const price = await page.locator(".summary-bar .sum-price").textContent();

    await page.getByRole("button", { name: "+ Add Room" }).click();
    const second = page.locator(".room-card").nth(1);
    await second.getByLabel("Room name").fill("Bedroom");
    const typed = await typeAndRead(second.getByLabel("Length", { exact: true }), "11");
    assert.equal(typed.line, "No width, so this room isn't priced");
    assert.ok(typed.warned, "the line is drawn as a warning");
    assert.match(typed.bar, /1 to check/);
    assert.equal(await page.locator(".summary-bar .sum-price").textContent(), price);

    await page.getByRole("link", { name: "Price", exact: true }).click();
    const row = page.locator(".price-checks li", { hasText: "Bedroom: no width" });
    assert.equal(await row.getAttribute("data-status"), "CHECK");
    assert.equal(
      await row.locator("small").textContent(),
      "Bedroom has a length but no width, so it isn't priced. Type its width on the Rooms step",
    );
    await page.locator(".price-checks .tag", { hasText: "REVIEW FLAGS" }).waitFor();
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

test("job questions keep their defaults, and sample rooms load and are removed only when confirmed", async () => {
  const app = await openReadyApp("/#/new");
  try {
    const { page } = app;
    await newPaintJob(page);
    await page.getByRole("link", { name: "Job questions", exact: true }).click();
    await page.getByRole("heading", { name: "Job conditions" }).waitFor();
    const prep = page.getByRole("group", { name: "Wall condition / prep" });
    await prep.getByText("Blank uses: Normal (minor patching)").waitFor();
    await prep.getByRole("button", { name: "Heavy (lots of patching / glossy)" }).click();
    assert.equal(await page.evaluate(() => App.cur.answers.f_prep), "Heavy (lots of patching / glossy)");
    await prep.getByRole("button", { name: "Default" }).click();
    assert.equal(await page.evaluate(() => App.cur.answers.f_prep), "");
    await page.getByText("Schedule only, not price").waitFor();
    await page.getByText("Yes = another estimate already carries overhead, minimums and haul").waitFor();

    await page.getByRole("link", { name: "Rooms →" }).click();
    await page.getByRole("button", { name: "Load sample rooms" }).click();
    const cards = page.locator(".room-card");
    const loaded = await cards.count();
    assert.ok(loaded > 1);
    assert.equal(await page.getByRole("button", { name: "Load sample rooms" }).count(), 0);
    await page.locator(".summary-bar .sum-price").waitFor();

    const name = await cards.first().getByLabel("Room name").inputValue();
    await cards.first().getByRole("button", { name: "Remove" }).click();
    await page.getByRole("dialog").getByRole("button", { name: "Cancel" }).click();
    assert.equal(await cards.count(), loaded);
    await cards.first().getByRole("button", { name: "Remove" }).click();
    await page.getByRole("dialog").getByRole("button", { name: "Remove" }).click();
    assert.equal(await cards.count(), loaded - 1);
    assert.notEqual(await cards.first().getByLabel("Room name").inputValue(), name);

    // A specialty item picked from the list shows its field; its figure counts on the card.
    const card = cards.first();
    await card.getByText("More", { exact: true }).click();
    const add = card.getByLabel("Add a specialty item");
    await add.selectOption({ label: "Wallpaper removal (sf)" });
    await card.getByLabel("Wallpaper removal (sf)").fill("120");
    await card.locator(".room-spec .badge").filter({ hasText: "Specialty items: 1" }).waitFor();
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

test("the year built on Job questions flags a pre-1978 home and prices the lead-safe setup", async () => {
  const app = await openReadyApp("/#/new");
  try {
    const { page } = app;
    await newPaintJob(page);
    await page.getByRole("button", { name: "Load sample rooms" }).click();
    await page.locator(".summary-bar .sum-price").waitFor();
    const lead = page.locator(".price-checks li", { hasText: "Pre-1978 home: lead-safe practices" });
    const leadLine = page.locator(".lines-table .line-name", { hasText: "Lead-safe (RRP) setup" });

    await page.getByRole("link", { name: "Price", exact: true }).click();
    assert.equal(await lead.getAttribute("data-status"), "OK");
    assert.equal(await leadLine.count(), 0);
    const before = await page.locator(".summary-bar .sum-price").textContent();

    await page.getByRole("link", { name: "Job questions", exact: true }).click();
    await page.getByLabel("Year built").fill("1965");
    assert.equal(await page.evaluate(() => App.cur.answers.year), 1965);
    await page.getByRole("link", { name: "Price", exact: true }).click();
    assert.equal(await lead.getAttribute("data-status"), "INFO");
    await leadLine.waitFor();
    assert.notEqual(await page.locator(".summary-bar .sum-price").textContent(), before);
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

test("the trade settings tab: crew cost line, per-day entry refused at 0, group reset", async () => {
  const app = await openReadyApp("/#/");
  try {
    const { page } = app;
    await page.getByRole("link", { name: "Settings" }).click();
    await page.getByRole("link", { name: "Interior paint" }).click();
    const crew = page.locator(".crew-line");
    const line = /^Crew cost per labor-hour = blended wage × \(1 \+ burden\) = \$[\d.,]+$/;
    assert.match(await crew.textContent(), line);
    const before = await crew.textContent();
    await page.locator("[data-path='trades.paint.wages.lead'] input").fill("40");
    assert.match(await crew.textContent(), line);
    assert.notEqual(await crew.textContent(), before);

    const perDay = page.locator("[data-path='trades.paint.items.0.perDay']");
    await perDay.locator("input").fill("1600");
    await page.waitForTimeout(50);
    assert.equal((await savedSettings(page)).trades.paint.items[0].h, 0.005);
    await perDay.locator("input").fill("0");
    await perDay.locator(".field-refusal").filter({ hasText: /\S/ }).waitFor();
    assert.equal((await savedSettings(page)).trades.paint.items[0].h, 0.005);

    for (const group of ["labor", "items"]) {
      await page.locator(`[data-group='${group}']`).getByRole("button", { name: "Reset this group" }).click();
      await page.getByRole("dialog").getByRole("button", { name: "Reset" }).click();
    }
    const reset = (await savedSettings(page)).trades.paint;
    assert.deepEqual([reset.items[0].h, reset.wages.lead], [0.0059, 30.31]);
    assert.equal(await page.locator("[data-path='trades.paint.wages.lead'] input").inputValue(), "30.31");
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

const noteOf = (input) =>
  input.evaluate((el) => el.closest(".field").querySelector(".field-note-slot").textContent.trim());

// The length field's note and what the box shows once the step is drawn
// again (the redraw comes 450 ms after the last keystroke).
async function lengthState(page, input) {
  await page.waitForTimeout(600);
  return {
    box: await input.inputValue(),
    note: await noteOf(input),
    invalid: await input.getAttribute("aria-invalid"),
  };
}

test("a length field keeps a text it can't read, and its advice, after it is left", async () => {
  const app = await openReadyApp("/#/new");
  try {
    const { page } = app;
    await newPaintJob(page);
    const card = page.locator(".room-card").first();
    const length = card.getByLabel("Length", { exact: true });
    const advice = { box: "13 6", note: `Type 13' 6" (or 136)`, invalid: "true" };
    await length.fill("13 6");
    await length.press("Tab");
    assert.deepEqual(await lengthState(page, length), advice);
    // Typing elsewhere redraws the step; the text and the advice stay.
    await card.getByLabel("Width", { exact: true }).fill("12");
    assert.deepEqual(await lengthState(page, length), advice);
    // So they do on another step and back.
    await page.getByRole("link", { name: "Job questions", exact: true }).click();
    await page.getByRole("link", { name: "Rooms →" }).click();
    assert.deepEqual(await lengthState(page, length), advice);
    assert.equal((await savedJob(page)).rooms[0].L, "");

    // Corrected in the plan's form, it is stored in feet and shown in feet
    // and inches once left.
    await length.fill(`13'-6 1/2"`);
    await length.press("Tab");
    assert.deepEqual(await lengthState(page, length), {
      box: `13' 6 1/2"`,
      note: "= 13.54 ft",
      invalid: "false",
    });
    assert.equal((await savedJob(page)).rooms[0].L, 13.5417);

    // Cleared, it is blank again.
    await length.fill("");
    await length.press("Tab");
    assert.deepEqual(await lengthState(page, length), { box: "", note: "", invalid: "false" });
    assert.equal((await savedJob(page)).rooms[0].L, "");
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

test("a saved length opens in feet and inches, and a phone's keyboard can type the marks", async () => {
  const app = await openReadyApp("/#/new");
  try {
    const { page } = app;
    await page.setViewportSize({ width: 390, height: 844 });
    await newPaintJob(page);
    await page.evaluate(() => {
      App.cur.rooms[0].L = 13.5417;
      App.cur.rooms[0].W = 11.25;
      App.cur.rooms[0].H = 8;
      App.cur.updated = new Date().toISOString();
      Collections.saveJobs();
    });
    await page.reload();
    await page.waitForFunction(() => document.documentElement.dataset.core === "ready");
    const card = page.locator(".room-card").first();
    const length = card.getByLabel("Length", { exact: true });
    assert.deepEqual(
      await Promise.all(
        ["Length", "Width", "Ceiling"].map((label) => card.getByLabel(label, { exact: true }).inputValue()),
      ),
      [`13' 6 1/2"`, `11' 3"`, "8"],
    );

    // A full keyboard: its numbers page has ' " - and /, which a decimal
    // keypad lacks.
    assert.equal(await length.getAttribute("inputmode"), "text");
    await length.click();
    await length.press("Control+A");
    await page.keyboard.type(`14'-2"`);
    assert.equal(await length.inputValue(), `14'-2"`);
    assert.equal(await noteOf(length), "= 14.17 ft");
    await page.waitForTimeout(300);
    assert.equal((await savedJob(page)).rooms[0].L, 14.1667);
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});
