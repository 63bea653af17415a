import { test } from "node:test";
import assert from "node:assert/strict";
import { openApp, openReadyApp } from "../test_support/browser.mjs";

const hash = (page) => page.evaluate(() => location.hash);

test("a new device shows the disclaimer, then the wizard, then home", async () => {
  const app = await openApp("/#/job/x/price");
  try {
    const { page } = app;
    await page.getByRole("heading", { name: "A guideline, not a guarantee" }).waitFor();
    assert.equal(await page.getByRole("heading", { name: "Prevailing wage jobs" }).count(), 1);
    await page.getByRole("button", { name: "I agree" }).click();
    await page.locator("#notice").filter({ hasText: "Check the box to agree first." }).waitFor();
    await page.getByRole("checkbox").check();
    await page.getByLabel("Your name").fill("Dana");
    await page.getByRole("button", { name: "I agree" }).click();
    await page.getByRole("heading", { name: "Your company" }).waitFor();
    await page.getByLabel("Company name").fill("Birch Painting");
    assert.equal(await page.title(), "Birch Painting · Quorvane");
    await page.getByRole("link", { name: "Next →" }).click();
    await page.getByRole("heading", { name: "Location" }).waitFor();
    await page.getByRole("button", { name: "Mild all year" }).click();
    assert.equal(await page.evaluate(() => Collections.settings.location.climate), "year");
    await page.goto(page.url().replace(/#.*/, "#/setup/3"));
    await page.getByRole("button", { name: "Specialty contractor" }).click();
    await page.locator("#notice").filter({ hasText: "Now tick each trade you do." }).waitFor();
    assert.equal(await page.getByRole("button", { name: "Next →" }).isDisabled(), true);
    await page.goto(page.url().replace(/#.*/, "#/setup/5"));
    await page.locator("#notice").filter({ hasText: "Pick at least one scope you offer." }).waitFor();
    assert.equal(await hash(page), "#/setup/3");
    await page.locator("[data-trade=exterior]").check();
    await page.getByRole("button", { name: "General contractor / remodeler" }).click();
    assert.equal(await page.locator("[data-trade]:not(:checked)").count(), 0);
    await page.getByRole("link", { name: "Next →" }).click();
    await page.getByLabel("Target profit margin (%)").fill("40");
    assert.deepEqual(
      await page.evaluate(() => [
        Collections.settings.profit.targetMargin,
        Collections.settings.profit.walkAwayMargin,
      ]),
      [0.4, 0.33],
    );
    await page.getByRole("link", { name: "Next →" }).click();
    await page.getByRole("button", { name: "Start estimating" }).click();
    await page.getByRole("heading", { name: "Your work" }).waitFor();
    const s = await page.evaluate(() => Collections.settings);
    assert.equal(s.setupDone, true);
    assert.equal(s.contractorType, "general");
    assert.deepEqual(Object.keys(s.termsAccepted), ["v", "date", "by"]);
    assert.equal(s.termsAccepted.by, "Dana");
    assert.equal(s.termsAccepted.v, 1);
    assert.equal(s.seenTrades, undefined);
    for (const flag of ["seenExt", "seenDeck", "seen139", "seen142", "seen145"])
      assert.equal(s[flag], true, flag);
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

test("a disclaimer accepted by an older version stays accepted, with its name", async () => {
  const app = await openReadyApp("/#/");
  try {
    const { page } = app;
    await page.evaluate(() => {
      const old = { version: 1, date: "2024-01-02", name: "Sam" };
      store.set(Product.storageKeys().settings, { ...Collections.settings, termsAccepted: old });
    });
    await page.reload();
    await page.getByRole("heading", { name: "Your work" }).waitFor();
    await page.goto(page.url().replace(/#.*/, "#/terms"));
    await page.getByText(/Accepted .*2024 by Sam/).waitFor();
    const terms = await page.evaluate(() => Collections.settings.termsAccepted);
    assert.deepEqual(terms, { v: 1, date: "2024-01-02", by: "Sam" });
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

test("steps replace the history entry: Back leaves the job, reload stays on the step", async () => {
  const app = await openReadyApp("/#/");
  try {
    const { page } = app;
    await page.getByRole("link", { name: "+ New estimate" }).click();
    await page.locator("[data-trade=exterior]").click();
    await page.getByText(/^Step 1 of 9 · Customer$/).waitFor();
    for (const label of ["Walk around", "Measure", "Trim & extras", "Prep & crew"]) {
      await page.getByRole("link", { name: `${label} →` }).click();
    }
    await page.getByText("Step 5 of 9 · Prep & crew").waitFor();
    await page.reload();
    await page.getByText("Step 5 of 9 · Prep & crew").waitFor();
    await page.goBack();
    // "#/new" was replaced by the job it made, so Back lands on home.
    await page.getByRole("heading", { name: "Your work" }).waitFor();
    assert.equal(await hash(page), "#/");
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

test("home lists, searches by phone digits, and a long press enters select mode", async () => {
  const app = await openReadyApp("/#/");
  try {
    const { page } = app;
    await page.evaluate(() => {
      for (let i = 0; i < 45; i++) {
        const job = Records.blankJob();
        job.customer = `Customer ${i}`;
        job.phone = i === 7 ? "(907) 555-0100" : "";
        job.updated = new Date(Date.UTC(2026, 0, 1, 0, i)).toISOString();
        Collections.jobs.push(job);
      }
      Collections.saveJobs();
      App.redraw();
    });
    assert.equal(await page.locator(".job-card").count(), 30);
    await page.getByRole("button", { name: /Show more \(15 more\)/ }).scrollIntoViewIfNeeded();
    await page.waitForFunction(() => document.querySelectorAll(".job-card").length === 45);
    await page.getByLabel("Search").fill("907 555");
    assert.deepEqual(await page.locator(".card-name").allTextContents(), ["Customer 7"]);
    await page.getByLabel("Search").fill("");
    const card = page.locator(".job-card").first();
    const box = await card.boundingBox();
    await page.mouse.move(box.x + 20, box.y + 20);
    await page.mouse.down();
    await page.waitForTimeout(650);
    await page.mouse.up();
    await page.getByText("1 selected").waitFor();
    assert.match(await hash(page), /^#\//);
    await page.keyboard.press("Escape");
    await page.getByText("1 selected").waitFor({ state: "detached" });
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

test("the job header folds to its strip while typing or scrolling down", async () => {
  const app = await openReadyApp("/#/new");
  try {
    const { page } = app;
    await page.setViewportSize({ width: 390, height: 700 });
    await page.locator("[data-trade=exterior]").click();
    await page.getByRole("link", { name: "Measure", exact: true }).click();
    const strip = page.locator(".job-strip");
    assert.equal(await strip.isVisible(), false);
    await page.getByLabel("Length (ft)").first().click();
    await strip.waitFor();
    await page.keyboard.type("40");
    assert.equal(await strip.locator(".strip-price").textContent(), "");
    await page.getByLabel("Wall height (ft)").first().fill("9");
    assert.match(await strip.locator(".strip-price").textContent(), /^\$[\d,]+$/);
    await page.locator("h1").click();
    await strip.waitFor({ state: "hidden" });
    await page.evaluate(() => window.scrollTo(0, 0));
    for (const [y, folded] of [
      [400, true],
      [395, true], // a movement under 8 px changes nothing
      [300, false],
      [500, true],
      [30, false],
    ]) {
      await page.evaluate((to) => window.scrollTo(0, to), y);
      // Each position is reached in its own frame, as a user's scrolling is.
      await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
      assert.equal(
        await page.evaluate(() => "folded" in document.documentElement.dataset),
        folded,
        `at ${y}`,
      );
    }
    await page.evaluate(() => window.scrollTo(0, 600));
    await page.locator(".strip-steps summary").click();
    await page.getByRole("link", { name: "5. Prep & crew" }).click();
    await page.getByText("Step 5 of 9 · Prep & crew").waitFor();
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});
