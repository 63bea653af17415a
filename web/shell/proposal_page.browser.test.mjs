import { test } from "node:test";
import assert from "node:assert/strict";
import { openReadyApp } from "../test_support/browser.mjs";

// An exterior job with prices, for a customer whose name loses characters in
// a file name, on a company charging 8.25% sales tax on the whole job.
async function taxedJob(page) {
  return page.evaluate(() => {
    Collections.settings.tax = { mode: "all", rate: 0.0825, label: "Sales tax" };
    Collections.saveSettings();
    const job = Records.blankJob();
    job.customer = "O'Brien & Sons";
    Object.assign(job.listing, { living: 2150, stories: 2, year: 1994, siding: "Wood lap siding" });
    Object.assign(job.answers, { color: "Moderate change", lscr: 0.15, sprime: 0.1 });
    Collections.jobs.push(job);
    Collections.saveJobs();
    return job.id;
  });
}

test("the proposal states the tax rate charged, and its PDF name has single spaces", async () => {
  const app = await openReadyApp("/#/");
  try {
    const { page } = app;
    const id = await taxedJob(page);
    await page.evaluate((id) => App.go(`job/${id}/proposal`), id);
    await page
      .locator(".doc-view .doc-note", {
        hasText: "Sales tax (8.25% of the price) is listed separately and included in the final payment.",
      })
      .waitFor();
    const [download] = await Promise.all([
      page.waitForEvent("download"),
      page.getByRole("button", { name: "Save PDF" }).click(),
    ]);
    assert.equal(download.suggestedFilename(), "OBrien Sons - Exterior painting Proposal.pdf");
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

test("printing the Proposal step prints the document and none of the controls", async () => {
  const app = await openReadyApp("/#/");
  try {
    const { page } = app;
    const id = await taxedJob(page);
    await page.evaluate((id) => App.go(`job/${id}/proposal`), id);
    await page.locator(".doc-view .doc-title").waitFor();
    const controls = {
      "Delete job": page.getByRole("button", { name: "Delete job" }),
      "Save PDF": page.getByRole("button", { name: "Save PDF" }),
      Print: page.getByRole("button", { name: "Print" }),
      "Copy as text": page.getByRole("button", { name: "Copy as text" }),
      "step footer": page.locator(".step-foot"),
      "top bar": page.locator(".topbar"),
    };
    for (const [name, c] of Object.entries(controls))
      assert.equal(await c.isVisible(), true, `${name} on screen`);
    // Found while shown, checked once printing hides them.
    const handles = await Promise.all(Object.values(controls).map((c) => c.elementHandle()));
    await page.emulateMedia({ media: "print" });
    const names = Object.keys(controls);
    for (const [i, h] of handles.entries()) assert.equal(await h.isVisible(), false, `${names[i]} printed`);
    assert.equal(await page.locator(".doc-view .doc-title").isVisible(), true);
    assert.equal(await page.locator(".doc-view .doc-table").first().isVisible(), true);
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

test("the company's license field is spelled as the product speaks", async () => {
  const app = await openReadyApp("/#/settings/company");
  try {
    const { page } = app;
    for (const route of ["#/settings/company", "#/setup/0"]) {
      await page.evaluate((r) => (location.hash = r), route);
      await page.getByLabel("License number").waitFor();
      assert.equal(await page.getByText(/licence/i).count(), 0, route);
    }
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});
