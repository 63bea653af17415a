// Timing of the saved records in Chromium with 2,000 realistic jobs (about
// 8.4 MB of JSON): start-up up to home drawn, reading them at start, and the
// list saved after one job changed (the page's share of it, and the longest
// the page was held up until the save landed; the writer worker does the rest).
// Run by hand: node web/foundation/records.bench.mjs
import { openReadyApp } from "../test_support/browser.mjs";

// When the first card of home is in the page, from the start of the load.
function watchHome() {
  new MutationObserver((_, watch) => {
    if (!document.querySelector(".job-card")) return;
    globalThis.homeDrawnAt = performance.now();
    watch.disconnect();
  }).observe(document, { childList: true, subtree: true });
}

const app = await openReadyApp("/#/", { init: watchHome });
const { page } = app;
try {
  const size = await page.evaluate(() => {
    const jobs = [];
    for (let i = 0; i < 2000; i++) {
      const job = Records.commonBlank(["exterior", "paint", "tile"][i % 3]);
      job.customer = `Customer ${i}`;
      job.phone = `(907) 555-0${100 + (i % 900)}`;
      job.address = `${i} Spruce Street, Anchorage AK`;
      job.notes.timeline = "Before the end of June";
      job.rooms = Array.from({ length: 18 }, (_, r) => ({
        name: `Room ${r}`,
        L: 12.5 + r,
        W: "10",
        H: 8,
        walls: "P1",
        ceil: "P3",
        trim: "P4",
        doors: r % 3,
        win: 2,
        closet: "N",
        prep: "Normal",
        _copied: "",
      }));
      job.answers = Object.fromEntries(
        Array.from({ length: 30 }, (_, a) => [`q${a}`, a % 2 ? "Y" : a * 1.25]),
      );
      job.invoices = Array.from({ length: 3 }, (_, n) => ({
        no: 1001 + n,
        date: `2024-06-0${n + 1}`,
        amount: 1234.56 * n,
        status: "paid",
        lines: [{ desc: "Deposit", amt: 400 }],
      }));
      jobs.push(job);
    }
    Collections.jobs = jobs;
    Collections.saveJobs();
    return JSON.stringify(jobs).length;
  });
  await page.evaluate(() => QVStore.flushAll());
  const starts = [];
  for (let i = 0; i < 5; i++) {
    await page.reload();
    await page.waitForFunction(() => globalThis.homeDrawnAt);
    starts.push(await page.evaluate(() => globalThis.homeDrawnAt));
  }
  await page.waitForFunction(() => document.documentElement.dataset.core === "ready");

  const runs = [];
  for (let i = 0; i < 5; i++) {
    runs.push(
      await page.evaluate(async () => {
        // What start-up does before the shell runs: the moved items come out
        // of the database in one read, then the records are read and completed.
        const t0 = performance.now();
        const text = await new Promise((resolve) => {
          const open = indexedDB.open("quorvane", 1);
          open.onsuccess = () => {
            const get = open.result.transaction("kv").objectStore("kv").get("quorvane.jobs.v1");
            get.onsuccess = () => (open.result.close(), resolve(get.result));
          };
        });
        const t1 = performance.now();
        await Collections.load();
        const t2 = performance.now();
        // Typing pauses: one job changed, then the list saved. The save's
        // time on the page is the call itself and the first task after it,
        // beside an empty task as the reference.
        await new Promise((r) => setTimeout(r, 300));
        let t = performance.now();
        await new Promise((r) => setTimeout(r, 0));
        const reference = performance.now() - t;
        const job = Collections.jobs[7];
        job.customer = `Customer ${t}`;
        job.updated = new Date().toISOString();
        // The page's longest stall until the save has landed: the longest gap
        // between turns of a loop that yields to every other task.
        let stall = 0;
        let landed = false;
        const ticking = (async () => {
          const channel = new MessageChannel();
          const turn = () =>
            new Promise((r) => ((channel.port1.onmessage = r), channel.port2.postMessage(0)));
          let last = performance.now();
          while (!landed) {
            await turn();
            const now = performance.now();
            stall = Math.max(stall, now - last);
            last = now;
          }
        })();
        const t3 = performance.now();
        Collections.saveJobs();
        await new Promise((r) => setTimeout(r, 0));
        const t4 = performance.now();
        await QVStore.flushAll();
        landed = true;
        await ticking;
        const saved = await new Promise((resolve) => {
          const open = indexedDB.open("quorvane", 1);
          open.onsuccess = () => {
            const get = open.result.transaction("kv").objectStore("kv").get("quorvane.jobs.v1");
            get.onsuccess = () => (open.result.close(), resolve(get.result));
          };
        });
        if (JSON.parse(saved)[7].customer !== job.customer) throw new Error("the save did not land");
        return {
          db: t1 - t0,
          load: t2 - t1,
          save: t4 - t3,
          stall,
          reference,
          chars: text.length,
          jobs: Collections.jobs.length,
        };
      }),
    );
  }
  const median = (k) =>
    runs
      .map((r) => r[k])
      .sort((a, b) => a - b)[2]
      .toFixed(1);
  console.log(`jobs: ${runs[0].jobs}, JSON: ${(size / 1e6).toFixed(1)} MB`);
  console.log(
    `start-up to home drawn: ${starts.sort((a, b) => a - b)[2].toFixed(1)} ms (median of 5 reloads)`,
  );
  console.log(`start-up, database read of the moved job list: ${median("db")} ms (median of 5)`);
  console.log(`start-up, records read and completed:          ${median("load")} ms`);
  console.log(
    `whole-list save, main thread:                  ${median("save")} ms (an empty task: ${median("reference")} ms)`,
  );
  console.log(`whole-list save, longest stall until landed:   ${median("stall")} ms`);
} finally {
  await app.close();
}
