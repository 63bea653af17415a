import { test } from "node:test";
import assert from "node:assert/strict";
import { openReadyApp } from "../../test_support/browser.mjs";

const LISTING = `418 Alder Crest Lane
Address: 418 Alder Crest Lane, Fairview
Subdivision: Alder Crest
Year Built: 1994
Living Area: 2,150 sq ft
Stories: 2
Siding: Wood lap`;

// A new exterior job, opened on the step given (Measure when none is).
async function newJob(page, step = "Measure") {
  await page.locator("[data-trade=exterior]").click();
  await page.getByText(/^Step 1 of 9 · Customer$/).waitFor();
  await page.getByRole("link", { name: step, exact: true }).click();
}

const savedJob = (page) => page.evaluate(() => JSON.parse(QVStore.get(Product.storageKeys().jobs))[0]);

test("a pasted listing is read into the facts and gives the wall estimate", async () => {
  const app = await openReadyApp("/#/new");
  try {
    const { page } = app;
    await newJob(page, "Customer");
    const line = page.locator(".result-line");
    await line.filter({ hasText: "Add the living area to get a wall estimate." }).waitFor();
    await page.getByLabel("Pasted listing").fill("Nice yard, walk to school.");
    await page.getByRole("button", { name: "Read listing" }).click();
    await page.locator("#notice").filter({ hasText: "Couldn't find facts. Type them in below." }).waitFor();
    assert.equal(await page.getByLabel("Living area (sf)").inputValue(), "");

    await page.getByLabel("Pasted listing").fill(LISTING);
    await page.getByRole("button", { name: "Read listing" }).click();
    await page.locator("#notice").filter({ hasText: "Listing read. Check the facts below." }).waitFor();
    assert.equal(await page.getByLabel("Living area (sf)").inputValue(), "2150");
    assert.equal(await page.getByLabel("Property address").inputValue(), "418 Alder Crest Lane, Fairview");
    assert.match(
      await line.textContent(),
      /^Estimated paintable walls: [\d,]+ sf · 17 windows, 2 doors \(estimate\)$/,
    );
    await page.waitForTimeout(300);
    const job = await savedJob(page);
    assert.deepEqual(
      [job.listing.living, job.listing.stories, job.listing.year, job.listing.siding, job.neighborhood],
      [2150, 2, 1994, "Wood lap", "Alder Crest"],
    );
    assert.equal(job.listing.address, job.address);
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

test("measuring a side changes its net, the source line and the summary bar as it is typed", async () => {
  const app = await openReadyApp("/#/new");
  try {
    const { page } = app;
    await newJob(page);
    await page.evaluate(() => {
      App.cur.listing.living = 2150;
      App.cur.listing.stories = 2;
      App.redraw();
    });
    const source = page.locator(".result-line");
    assert.match(
      await source.textContent(),
      /^[\d,]+ sf paintable wall used · Using the listing estimate\. Measure before the final proposal$/,
    );
    const price = () => page.locator(".summary-bar .sum-price").textContent();
    const before = await price();
    const front = page.locator("fieldset.side").first();
    await front.getByLabel("Wall height (ft)").fill("9");
    await front.getByLabel("Windows").fill("3");
    await front.getByLabel("Doors").fill("1");
    // A keystroke refreshes the live parts in the same task, long before the
    // step's full redraw.
    const live = await front.getByLabel("Length (ft)").evaluate((input) => {
      input.value = `40' 6"`;
      input.dispatchEvent(new Event("input", { bubbles: true }));
      const text = (selector, root = document) => root.querySelector(selector).textContent.trim();
      return [
        text(".side-net", input.closest("fieldset")),
        text(".field-note-slot", input.closest(".field")),
        text(".result-line"),
        text(".summary-bar .sum-price"),
      ];
    });
    assert.deepEqual(live.slice(0, 3), [
      "331.5 sf net",
      "= 40.5 ft",
      "331.5 sf paintable wall used · Using your side measurements",
    ]);
    assert.notEqual(live[3], before);
    assert.equal(await page.locator("fieldset.side").nth(1).locator(".side-net").textContent(), "");

    await page.getByLabel("Known paintable wall total (sf)").fill("2,400");
    assert.equal(await source.textContent(), "2,400 sf paintable wall used · Using your override");

    await page.getByRole("link", { name: "Trim & extras →" }).click();
    const windowTrim = page.getByLabel("Window trim", { exact: true });
    const note = page.locator(".field", { has: windowTrim }).locator("[data-live]");
    assert.equal(await note.textContent(), "Blank uses: 3");
    await windowTrim.fill("5");
    assert.equal(await note.textContent(), "");
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

test("measuring only the front and rear flags the walls and turns Ready to send off", async () => {
  const app = await openReadyApp("/#/new");
  try {
    const { page } = app;
    await newJob(page);
    await page.evaluate(() => {
      App.cur.listing.living = 2000;
      App.cur.listing.stories = 2;
      App.redraw();
    });
    const ready = page.locator(".summary-bar .ready, .summary-bar a.checks");
    await ready.filter({ hasText: /^Ready to send$/ }).waitFor();
    for (const [i, length] of [
      [0, "48"],
      [1, "48"],
    ]) {
      const side = page.locator("fieldset.side").nth(i);
      await side.getByLabel("Wall height (ft)").fill("18");
      await side.getByLabel("Length (ft)").fill(length);
    }
    await page
      .locator(".result-line", { hasText: "1,728 sf paintable wall used · Using your side measurements" })
      .waitFor();
    await ready.filter({ hasText: /^1 to check$/ }).waitFor();

    await page.getByRole("link", { name: "Price", exact: true }).click();
    const row = page.locator(".price-checks li", { hasText: "Measured walls cover the whole house" });
    assert.equal(await row.getAttribute("data-status"), "CHECK");
    assert.equal(
      await row.locator("small").textContent(),
      "2 of 4 sides measured: 1728 sf against about 2790 sf from the listing",
    );
    await page.locator(".price-checks .tag", { hasText: "REVIEW FLAGS" }).waitFor();
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

test("typing keeps the cursor through the step's redraw and saves the job", async () => {
  const app = await openReadyApp("/#/new");
  try {
    const { page } = app;
    await newJob(page);
    const bar = page.locator(".summary-bar");
    await bar
      .filter({ hasText: "Prices show up once you enter the home's size (or paste the listing)." })
      .waitFor();
    const length = page.getByLabel("Length (ft)").first();
    await length.click();
    await length.pressSequentially("40");
    await page.getByLabel("Wall height (ft)").first().fill("9");
    await bar.locator(".sum-price").waitFor();
    await length.click();
    await page.keyboard.press("End");
    await page.keyboard.press("ArrowLeft");
    await page.keyboard.type("5");
    assert.equal(await length.inputValue(), "450");
    await page.waitForTimeout(500);
    assert.deepEqual(await length.evaluate((el) => [el === document.activeElement, el.selectionStart]), [
      true,
      2,
    ]);
    await page.keyboard.press("Enter");
    assert.equal(
      await page.evaluate(
        () => document.activeElement.closest(".field")?.querySelector(".field-label").textContent,
      ),
      "Wall height (ft)",
    );
    await length.fill(`12' 6"`);
    await page.getByText("= 12.5 ft").waitFor();
    await page.waitForTimeout(300);
    const saved = await savedJob(page);
    assert.equal(saved.sides[0].len, 12.5);
    assert.equal(saved.sides[0].h, 9);
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

test("walk-around picks store the row's name, and Default clears it to the fallback", async () => {
  const app = await openReadyApp("/#/new");
  try {
    const { page } = app;
    await newJob(page, "Walk around");
    const height = page.getByRole("group", { name: "Height" });
    await height.getByText("Blank uses: 1 story").waitFor();
    const prep = page.getByRole("group", { name: "Prep (surface condition)" });
    await prep.getByRole("button", { name: "Heavy", exact: true }).click();
    assert.equal(
      await prep.getByRole("button", { name: "Heavy", exact: true }).getAttribute("aria-pressed"),
      "true",
    );
    assert.equal(await page.evaluate(() => App.cur.answers.prep), "Heavy");
    await prep.getByRole("button", { name: "Default" }).click();
    assert.equal(await page.evaluate(() => App.cur.answers.prep), "");
    await prep.getByText("Blank uses: Normal").waitFor();
    // The season rows wear the climate preset's labels.
    await page.getByRole("group", { name: "Season" }).getByText("Blank uses: Peak (June – August)").waitFor();
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

test("Try a sample job adds the sample once and opens it priced", async () => {
  const app = await openReadyApp("/#/");
  try {
    const { page } = app;
    await page.getByRole("button", { name: "Try a sample job" }).click();
    await page.locator("#notice").filter({ hasText: "Sample job added. Delete it anytime." }).waitFor();
    await page.getByText(/^Step 6 of 9 · Price$/).waitFor();
    await page.locator(".summary-bar .sum-price").waitFor();
    const job = await savedJob(page);
    assert.equal(job.sample, true);
    assert.match(job.customer, /^Sample: /);
    await page.goBack();
    await page.getByRole("heading", { name: "Your work" }).waitFor();
    assert.equal(await page.getByRole("button", { name: "Try a sample job" }).count(), 0);
    await page.locator(".badge", { hasText: "Sample" }).waitFor();
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});
