// Screen timings in Chromium with 2,000 saved jobs: home drawn once the
// saved list has been read, a search keystroke redrawn, and typing in a job field (the
// first number field, and a side's length) up to the summary bar drawn in
// the frame after the keystroke.
// Run by hand: node web/shell/shell.bench.mjs
import { openReadyApp } from "../test_support/browser.mjs";
import { keystrokeTiming, spread } from "../test_support/keystroke_timing.mjs";

const app = await openReadyApp("/#/", { init: keystrokeTiming });
try {
  const { page } = app;
  const figures = await page.evaluate(async () => {
    for (let i = 0; i < 2000; i++) {
      const job = Records.blankJob();
      job.customer = `Customer ${i}`;
      job.phone = `(907) 555-${String(i).padStart(4, "0")}`;
      job.listing.living = 1500 + i;
      job.updated = new Date(Date.UTC(2026, 0, 1, 0, 0, i)).toISOString();
      Collections.jobs.push(job);
    }
    // Home is drawn from the list as start-up reads it from the store.
    Collections.saveJobs();
    await QVStore.flushAll();
    await Collections.load();
    const frame = () => new Promise((r) => requestAnimationFrame(() => r()));
    let t = performance.now();
    App.redraw();
    const home = performance.now() - t;
    await frame();
    const search = [];
    const box = document.querySelector(".search");
    for (const text of ["c", "cu", "cus", "cust", "9", "90", "907", "907 5"]) {
      box.value = text;
      t = performance.now();
      box.dispatchEvent(new Event("input"));
      search.push(performance.now() - t);
    }
    App.go(`job/${Collections.jobs[0].id}/measure`);
    await frame();
    // Two hundred keystrokes into a field, each timed from the input event
    // to the summary bar redrawn.
    const timed = async (input, text) => {
      const times = [];
      for (let i = 0; i < 200; i++) times.push(await timeKeystroke(input, text(i)));
      return times;
    };
    const typing = await timed(document.querySelector("[data-kind=num]"), (i) => String(1800 + i));
    const side = await timed(document.querySelector("fieldset.side [data-kind=len]"), (i) => `${30 + i}' 6"`);
    return { home, searchMax: Math.max(...search), typing, side };
  });
  const typing = spread(figures.typing);
  const side = spread(figures.side);
  const ms = ({ median, p95 }) => `${median.toFixed(2)} / ${p95.toFixed(2)} ms`;
  console.log(
    `home ${figures.home.toFixed(1)} ms · search keystroke max ${figures.searchMax.toFixed(1)} ms · job field median / p95 ${ms(typing)} · job field worst keystroke ${typing.worst.toFixed(2)} ms · side length median / p95 ${ms(side)} · side length worst keystroke ${side.worst.toFixed(2)} ms`,
  );
} finally {
  await app.close();
}
