// The live parts of the job screen while typing: a keystroke is drawn at
// once, the burst after it once more in the next animation frame, from the
// newest value; a slot that would show the same is left as it is.
import { test } from "node:test";
import assert from "node:assert/strict";
import { openReadyApp } from "../test_support/browser.mjs";

test("a burst of keystrokes is drawn once per frame, from the newest value, and unchanged slots are left alone", async () => {
  const app = await openReadyApp();
  try {
    const { page } = app;
    const out = await page.evaluate(async () => {
      const frame = () => new Promise((r) => requestAnimationFrame(() => r()));
      const job = Records.blankJob();
      job.customer = "Ada Sample";
      job.listing.stories = 2;
      Collections.jobs.push(job);
      App.go(`job/${job.id}/measure`);
      await frame();
      const input = document.querySelector("[data-kind=num]");
      const bar = document.querySelector(".summary-slot");
      const name = document.querySelector(".strip-name");
      const batches = { bar: 0, name: 0 };
      new MutationObserver(() => batches.bar++).observe(bar, {
        subtree: true,
        childList: true,
        characterData: true,
      });
      new MutationObserver(() => batches.name++).observe(name, {
        subtree: true,
        childList: true,
        characterData: true,
      });
      const before = bar.textContent;
      for (const value of ["1", "18", "180", "1800", "2400"]) {
        input.value = value;
        input.dispatchEvent(new Event("input", { bubbles: true }));
      }
      // Every value is written at once; the first keystroke is drawn at
      // once, the four after it in the frame.
      const stored = App.cur === job && JSON.stringify(job).includes("2400");
      await new Promise((r) => setTimeout(r, 0));
      const beforeFrame = { ...batches };
      await frame();
      await frame();
      const drawn = bar.textContent;
      const afterFrame = { ...batches };
      // A full draw from the job as it now stands shows what the frame drew.
      App.renderJob(App.step);
      return {
        before,
        stored,
        beforeFrame,
        drawn,
        afterFrame,
        fresh: document.querySelector(".summary-slot").textContent,
      };
    });
    assert.equal(out.stored, true);
    assert.deepEqual(out.beforeFrame, { bar: 1, name: 0 });
    assert.notEqual(out.drawn, out.before);
    assert.equal(out.drawn, out.fresh);
    assert.deepEqual(out.afterFrame, { bar: 2, name: 0 });
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});
