// The Invoice step of a sold job with 40 invoices and 20 approved change
// orders in Chromium: "Mark paid" (and "Undo") pressed, up to the redrawn
// step (the payment, the save, the job account, the schedule and every
// invoice drawn again). Run by hand: node web/customer/invoice_step.bench.mjs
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
    const press = (name) => {
      const button = [...document.querySelectorAll(".invoice")]
        .find((li) => li.dataset.no === job.invoices[20].no)
        .querySelector(`.invoice-actions .btn${name === "Mark paid" ? ".primary" : ".ghost"}`);
      const t = performance.now();
      button.click();
      return performance.now() - t;
    };
    const times = [];
    for (let i = 0; i < 60; i++) times.push(press(i % 2 ? "Undo" : "Mark paid"));
    times.sort((a, b) => a - b);
    return {
      invoices: document.querySelectorAll(".invoice").length,
      median: times[times.length >> 1],
      p95: times[Math.floor(times.length * 0.95)],
      max: times.at(-1),
    };
  });
  console.log(
    `Invoice step payment (${figures.invoices} invoices): median ${figures.median.toFixed(2)} ms · p95 ${figures.p95.toFixed(2)} ms · max ${figures.max.toFixed(2)} ms`,
  );
} finally {
  await app.close();
}
