// Screen timings in Chromium with 2,000 saved jobs: home drawn once the
// saved list has been read, a search keystroke redrawn, and typing in a job field up
// to the summary bar. Run by hand: node web/shell/shell.bench.mjs
import { openReadyApp } from "../test_support/browser.mjs";

const app = await openReadyApp("/#/");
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
    const input = document.querySelector("[data-kind=num]");
    const typing = [];
    for (let i = 0; i < 60; i++) {
      input.value = String(1800 + i);
      t = performance.now();
      input.dispatchEvent(new Event("input"));
      typing.push(performance.now() - t);
    }
    typing.sort((a, b) => a - b);
    return { home, searchMax: Math.max(...search), typingP95: typing[Math.floor(typing.length * 0.95)] };
  });
  console.log(
    `home ${figures.home.toFixed(1)} ms · search keystroke max ${figures.searchMax.toFixed(1)} ms · job field p95 ${figures.typingP95.toFixed(2)} ms`,
  );
} finally {
  await app.close();
}
