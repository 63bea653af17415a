import { test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs/promises";
import { openReadyApp } from "../test_support/browser.mjs";

test("an interior painting job's Proposal step shows the paint schedule and saves its PDF", async () => {
  const app = await openReadyApp("/#/");
  try {
    const { page } = app;
    const id = await page.evaluate(async () => {
      const { Core } = await import("/foundation/core.js");
      const job = Records.commonBlank("paint");
      const sample = Core.fn("Trades.sampleRoomJob")("paint");
      Object.assign(job, { customer: "Robin Hale", rooms: sample.rooms, paints: sample.paints });
      Collections.jobs.push(job);
      Collections.saveJobs();
      return job.id;
    });
    await page.evaluate((id) => App.go(`job/${id}/proposal`), id);
    await page.locator(".doc-view .doc-title", { hasText: "Interior Painting Proposal" }).waitFor();
    const schedule = page.locator(".doc-view h2.doc-h", { hasText: "Paint schedule" });
    const firstPaint = schedule.locator("xpath=following-sibling::table[1]//tbody/tr[1]/td");
    assert.deepEqual(await firstPaint.allTextContents(), [
      "P1",
      "Soft linen (SL-110)",
      "Premium interior acrylic",
      "Eggshell",
      "walls",
    ]);
    await page.locator(".doc-view td", { hasText: "P2 Harbor blue x1" }).waitFor();

    const [download] = await Promise.all([
      page.waitForEvent("download"),
      page.getByRole("button", { name: "Save PDF" }).click(),
    ]);
    assert.equal(download.suggestedFilename(), "Robin Hale - Interior painting Proposal.pdf");
    const bytes = await fs.readFile(await download.path());
    assert.equal(bytes.subarray(0, 8).toString("latin1"), "%PDF-1.4");
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});
