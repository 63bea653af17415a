import { test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs/promises";
import { openReadyApp } from "../test_support/browser.mjs";

test("the Proposal step shows the document, saves its PDF and copies its text", async () => {
  const app = await openReadyApp("/#/");
  try {
    const { page } = app;
    await page.context().grantPermissions(["clipboard-read", "clipboard-write"]);
    const id = await page.evaluate(() => {
      const job = Records.blankJob();
      job.customer = "Sample: Dana Whitfield";
      Object.assign(job.listing, { living: 2150, stories: 2, year: 1994, siding: "Wood lap siding" });
      Object.assign(job.answers, { color: "Moderate change", lscr: 0.15, sprime: 0.1, deck: 200, rail: 40 });
      Collections.jobs.push(job);
      Collections.saveJobs();
      return job.id;
    });
    await page.evaluate((id) => App.go(`job/${id}/proposal`), id);
    await page.locator(".doc-view .doc-title", { hasText: "Exterior Painting Proposal" }).waitFor();
    assert.match(
      await page.locator(".doc-view tr.doc-highlight td").first().textContent(),
      /^Better  \(Recommended\)/,
    );

    const [download] = await Promise.all([
      page.waitForEvent("download"),
      page.getByRole("button", { name: "Save PDF" }).click(),
    ]);
    assert.equal(download.suggestedFilename(), "Sample Dana Whitfield - Exterior painting Proposal.pdf");
    const bytes = await fs.readFile(await download.path());
    assert.equal(bytes.subarray(0, 8).toString("latin1"), "%PDF-1.4");
    await page.locator("#notice", { hasText: "Saved to your downloads." }).waitFor();

    await page.getByRole("button", { name: "Copy as text" }).click();
    await page.locator("#notice", { hasText: "Copied. Paste it into a text or email." }).waitFor();
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    const expected = await page.evaluate(async (id) => {
      const { Docs } = await import("/documents/docs.js");
      return Docs.screen(
        "proposal",
        Collections.jobs.find((j) => j.id === id),
      ).text;
    }, id);
    assert.equal(copied, expected);
    assert.match(copied, /\nEXTERIOR PAINTING PROPOSAL\nPrepared for: Sample: Dana Whitfield\n/);
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});
