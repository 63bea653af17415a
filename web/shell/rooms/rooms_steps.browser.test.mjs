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

test("the trade settings tab: crew cost line, per-day entry refused at 0, reset", async () => {
  const app = await openReadyApp("/#/");
  try {
    const { page } = app;
    await page.getByRole("link", { name: "Settings" }).click();
    await page.getByRole("link", { name: "Interior paint" }).click();
    const crew = page.locator(".crew-line");
    const line = /^Crew cost per labor-hour = blended wage × \(1 \+ burden\) = \$[\d.,]+$/;
    assert.match(await crew.textContent(), line);
    const before = await crew.textContent();
    await page.getByLabel("Painter wage ($/hr)").fill("40");
    assert.match(await crew.textContent(), line);
    assert.notEqual(await crew.textContent(), before);

    const walls = page.locator("[data-line='0']");
    const perDay = walls.getByLabel("Per day");
    await perDay.fill("1600");
    await page.waitForTimeout(50);
    assert.equal((await savedSettings(page)).trades.paint.items[0].h, 0.005);
    await perDay.fill("0");
    await walls.locator(".field-note.bad").filter({ hasText: /\S/ }).waitFor();
    assert.equal((await savedSettings(page)).trades.paint.items[0].h, 0.005);

    await page.getByRole("button", { name: "Reset to defaults" }).click();
    await page.getByRole("dialog").getByRole("button", { name: "Reset" }).click();
    const reset = (await savedSettings(page)).trades.paint;
    assert.deepEqual([reset.items[0].h, reset.wages.lead], [0.0059, 30.31]);
    assert.equal(await page.getByLabel("Painter wage ($/hr)").inputValue(), "30.31");
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});
