// The Price step of a sample job in Chromium: a keystroke in the discount
// field up to the redrawn step (estimate, the step's texts, summary bar and
// patching the page, in the frame after the keystroke).
// Run by hand: node web/shell/price_step.bench.mjs
import { openReadyApp } from "../test_support/browser.mjs";
import { keystrokeTiming, spread } from "../test_support/keystroke_timing.mjs";

const app = await openReadyApp("/#/", { init: keystrokeTiming });
try {
  const { page } = app;
  const figures = await page
    .evaluate(async () => {
      const job = Records.blankJob();
      job.customer = "Ada Sample";
      job.listing.living = 2400;
      job.listing.stories = 2;
      job.listing.year = 1972;
      Collections.jobs.push(job);
      App.go(`job/${job.id}/price`);
      await new Promise((r) => requestAnimationFrame(() => r()));
      const input = [...document.querySelectorAll("label.field-main")]
        .find((l) => l.textContent.includes("Discount offered"))
        .querySelector("input");
      const times = [];
      for (let i = 0; i < 200; i++) times.push(await timeKeystroke(input, String(i % 30)));
      return times;
    })
    .then(spread);
  console.log(
    `Price step discount keystroke: median ${figures.median.toFixed(2)} ms · p95 ${figures.p95.toFixed(2)} ms · worst of 200 ${figures.worst.toFixed(2)} ms`,
  );
} finally {
  await app.close();
}
