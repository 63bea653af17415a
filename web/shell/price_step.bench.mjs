// The Price step of a sample job in Chromium: a keystroke in the discount
// field up to the redrawn step (estimate, the step's texts, summary bar and
// patching the page). Run by hand: node web/shell/price_step.bench.mjs
import { openReadyApp } from "../test_support/browser.mjs";

const app = await openReadyApp("/#/");
try {
  const { page } = app;
  const figures = await page.evaluate(async () => {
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
    for (let i = 0; i < 80; i++) {
      input.value = String(i % 30);
      const t = performance.now();
      input.dispatchEvent(new Event("input"));
      times.push(performance.now() - t);
    }
    times.sort((a, b) => a - b);
    return {
      median: times[times.length >> 1],
      p95: times[Math.floor(times.length * 0.95)],
      max: times.at(-1),
    };
  });
  console.log(
    `Price step discount keystroke: median ${figures.median.toFixed(2)} ms · p95 ${figures.p95.toFixed(2)} ms · max ${figures.max.toFixed(2)} ms`,
  );
} finally {
  await app.close();
}
