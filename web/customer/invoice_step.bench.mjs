// The Invoice step of a sold job with 40 invoices and 20 approved change
// orders in Chromium: "Mark paid" (and "Undo") pressed, up to the redrawn
// step (the payment and the save at once; the invoice's card, the job
// account, the schedule and the summary bar in the next frame), beside an
// empty animation frame. Run by hand: node web/customer/invoice_step.bench.mjs
import { openReadyApp } from "../test_support/browser.mjs";

const app = await openReadyApp("/#/");
try {
  const { page } = app;
  const figures = await page.evaluate(async () => {
    const { Billing } = await import("/customer/billing.js");
    const { Shell } = await import("/shell/shell_core.js");
    const { clock } = await import("/foundation/clock.js");
    const env = () => Billing.env(null);
    let settings = Collections.settings;
    let job = Billing.markSold(Shell.sampleJob(clock(4)), settings, env(), { status: "Sold" }).job;
    for (let i = 0; i < 20; i++) {
      const made = Billing.coNew(job, settings, env(), "add");
      job = Billing.coEdit(made.job, settings, env(), made.id, {
        title: `Extra ${i}`,
        params: { override: 100 + i },
      }).job;
      job = Billing.coSetStatus(job, settings, env(), made.id, "Approved").job;
    }
    for (let i = 0; i < 40; i++) {
      const answer = Billing.invoiceOther(job, settings, env(), `Progress ${i}`, 250 + i);
      job = answer.job;
      settings = answer.settings ?? settings;
    }
    Collections.settings = settings;
    Collections.jobs.unshift(job);
    Collections.saveSettings();
    Collections.saveJobs();
    App.go(`job/${job.id}/invoice`);
    await new Promise((r) => requestAnimationFrame(() => r()));
    const frame = () => new Promise((r) => requestAnimationFrame(r));
    // An animation frame with nothing to draw, in this page and this run:
    // what a press must fit in to be drawn without a wait.
    const gaps = [];
    let last = await frame();
    for (let i = 0; i < 60; i++) {
      const now = await frame();
      gaps.push(now - last);
      last = now;
    }
    gaps.sort((a, b) => a - b);
    // A press costs what the click does at once plus what the next frame
    // does for it before it is painted: the work between a callback asked
    // for before the click and one asked for after it.
    const press = async (name) => {
      const button = [...document.querySelectorAll(".invoice")]
        .find((li) => li.dataset.no === job.invoices[20].no)
        .querySelector(`.invoice-actions .btn${name === "Mark paid" ? ".primary" : ".ghost"}`);
      let before = 0;
      requestAnimationFrame(() => (before = performance.now()));
      const t = performance.now();
      button.click();
      const click = performance.now() - t;
      const after = await new Promise((r) => requestAnimationFrame(() => r(performance.now())));
      return click + (after - before);
    };
    const times = [];
    for (let i = 0; i < 60; i++) times.push(await press(i % 2 ? "Undo" : "Mark paid"));
    times.sort((a, b) => a - b);
    return {
      invoices: document.querySelectorAll(".invoice").length,
      median: times[times.length >> 1],
      p95: times[Math.floor(times.length * 0.95)],
      max: times.at(-1),
      frame: gaps[gaps.length >> 1],
    };
  });
  console.log(
    `Invoice step payment (${figures.invoices} invoices): median ${figures.median.toFixed(2)} ms · p95 ${figures.p95.toFixed(2)} ms · max ${figures.max.toFixed(2)} ms · empty animation frame ${figures.frame.toFixed(2)} ms`,
  );
} finally {
  await app.close();
}
