import { test } from "node:test";
import assert from "node:assert/strict";
import { openReadyApp } from "../test_support/browser.mjs";

// A sample house made through the store: priced, nothing else answered.
async function sampleJob(page, extra = {}) {
  return page.evaluate((extra) => {
    const job = Records.blankJob();
    job.customer = "Ada Sample";
    job.listing.living = 2000;
    job.listing.stories = 2;
    Object.assign(job, extra);
    Collections.jobs.push(job);
    Collections.saveJobs();
    return job.id;
  }, extra);
}

// The sample job, open on its Price step.
async function openPriceStep(page) {
  const id = await sampleJob(page);
  await page.evaluate((id) => App.go(`job/${id}/price`), id);
  await page.getByRole("heading", { name: "Good · Better · Best" }).waitFor();
  return id;
}

const checkStatus = (page, label) =>
  page.locator(".price-checks li", { hasText: label }).getAttribute("data-status");

test("a discount outside 0 to 100% is refused with one sentence and the old one stays", async () => {
  const app = await openReadyApp("/#/");
  try {
    const { page } = app;
    const id = await openPriceStep(page);
    const discount = page.getByLabel("Discount offered (all options)");
    const refusal = page.locator(".price-discount .field-refusal");
    const stored = () => page.evaluate((id) => Collections.jobs.find((j) => j.id === id).discount, id);
    const better = page.locator(".price-option.recommended .price-big");

    await discount.fill("10");
    assert.equal(await stored(), 0.1);
    assert.equal(await refusal.textContent(), "");
    const kept = await better.textContent();

    for (const typed of ["150", "-5"]) {
      await discount.fill(typed);
      assert.equal(await refusal.textContent(), "A discount is from 0% to 100%.");
      assert.equal(await discount.getAttribute("aria-invalid"), "true");
      assert.equal(await stored(), 0.1);
      assert.equal(await better.textContent(), kept);
    }
    // Leaving the box shows the discount that stayed.
    await discount.blur();
    assert.equal(await discount.inputValue(), "10");

    await discount.fill("100");
    assert.equal(await stored(), 1);
    assert.equal(await refusal.textContent(), "");
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

test("the discount flips the walk-away check; a sold job keeps its price until told otherwise", async () => {
  const app = await openReadyApp("/#/");
  try {
    const { page } = app;
    const id = await openPriceStep(page);
    assert.equal(await page.locator(".price-option").count(), 3);
    assert.equal(await page.locator(".price-option.recommended h3").textContent(), "Better");
    assert.equal(await checkStatus(page, "Price at or above walk-away"), "OK");

    const discount = page.getByLabel("Discount offered (all options)");
    await discount.click();
    await discount.pressSequentially("25");
    assert.equal(await checkStatus(page, "Price at or above walk-away"), "CHECK");
    await page.locator(".price-checks .tag", { hasText: "REVIEW FLAGS" }).waitFor();
    await page.locator(".summary-bar a.checks").waitFor();
    await discount.fill("");
    assert.equal(await checkStatus(page, "Price at or above walk-away"), "OK");
    const soldPrice = await page.locator(".price-option.recommended .price-big").textContent();

    // Sold through the status field of the first step.
    await page.getByRole("link", { name: "Customer", exact: true }).click();
    await page.getByLabel("Job status").selectOption("Sold");
    const lock = await page.evaluate((id) => Collections.jobs.find((j) => j.id === id).sold.lock, id);
    assert.equal(lock.opts.length, 3);
    await page.getByRole("link", { name: "Price", exact: true }).click();
    const note = page.locator(".lock-note");
    await note.getByText(`Sold at ${soldPrice} (Better), kept since`).waitFor();
    await note.getByText("Changes to your settings won't move it.").waitFor();

    // The crew costs more now: the cards keep the sold price, the note says by how much.
    await page.evaluate(() => {
      const labor = Collections.settings.labor ?? {};
      labor.crewRates = { ...labor.crewRates, "Primary sub crew": 55 };
      Collections.settings.labor = labor;
      App.saveSettings();
      App.redraw();
    });
    await note.getByText(/would price at \$[\d,]+ \(\+\$[\d,]+\)/).waitFor();
    assert.equal(await page.locator(".price-option.recommended .price-big").textContent(), soldPrice);

    await note.getByRole("button", { name: "Use today's price instead" }).click();
    await page.locator("dialog").getByText(`The proposal the customer signed says ${soldPrice}.`).waitFor();
    await page.locator("dialog").getByRole("button", { name: "Use today's price" }).click();
    await page
      .locator("#notice")
      .filter({ hasText: /^Sold price is now \$[\d,]+, kept from today\.$/ })
      .waitFor();
    await note.getByText("Changes to your settings won't move it.").waitFor();
    assert.notEqual(await page.locator(".price-option.recommended .price-big").textContent(), soldPrice);

    // Back to Estimate: the lock goes.
    await page.getByRole("link", { name: "Customer", exact: true }).click();
    await page.getByLabel("Job status").selectOption("Estimate");
    assert.equal(
      await page.evaluate((id) => Collections.jobs.find((j) => j.id === id).sold.lock, id),
      undefined,
    );
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

test("before input the step says what to enter; sold jobs saved without a lock get one at start", async () => {
  const app = await openReadyApp("/#/");
  try {
    const { page } = app;
    const empty = await page.evaluate(() => {
      const job = Records.blankJob();
      Collections.jobs.push(job);
      Collections.saveJobs();
      return job.id;
    });
    const sold = await sampleJob(page, { status: "Sold" });
    await page.evaluate((id) => App.go(`job/${id}/price`), empty);
    await page.getByRole("heading", { name: "Not priced yet" }).waitFor();
    await page.getByText(/^Enter the home's size \(or paste the listing\) and Quorvane prices/).waitFor();
    await page.getByRole("link", { name: "Go to Measure →" }).click();
    await page.getByText(/Step 3 of 9 · Measure/).waitFor();

    await page.reload();
    await page.waitForFunction(() => document.documentElement.dataset.core === "ready");
    const lock = await page.evaluate((id) => Collections.jobs.find((j) => j.id === id).sold.lock, sold);
    assert.equal(lock.opts.length, 3);
    assert.match(lock.at, /^\d{4}-\d{2}-\d{2}$/);
    // The lock must reach the saved list, not only the memory copy.
    const saved = await page.evaluate(
      (id) => JSON.parse(QVStore.get(Product.storageKeys().jobs)).find((j) => j.id === id).sold.lock,
      sold,
    );
    assert.deepEqual(saved, lock);
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});
