// Typing a room's length on the rooms step of a 15-room interior job in
// Chromium, up to the refreshed card line and summary bar (one call of the
// core, then the live slots patched). The full step redraw waits for a pause
// in typing and is not part of a keystroke.
// Run by hand: node web/shell/rooms/rooms.bench.mjs
import { openReadyApp } from "../../test_support/browser.mjs";

const app = await openReadyApp("/#/");
try {
  const { page } = app;
  const figures = await page.evaluate(async () => {
    const { Trades } = await import("/pricing/trades.js");
    const job = Records.commonBlank("paint");
    const room = Trades.describe("paint").newRoom;
    job.rooms = Array.from({ length: 15 }, (_, i) => ({
      ...room,
      name: `Room ${i + 1}`,
      L: 10 + i,
      W: 11,
      doors: 1,
    }));
    Collections.jobs.push(job);
    App.go(`job/${job.id}/rooms`);
    await new Promise((r) => requestAnimationFrame(() => r()));
    const input = document.querySelector("[data-room='7'] input[data-kind=len]");
    const bar = document.querySelector(".summary-bar");
    const times = [];
    let changed = 0;
    for (let i = 0; i < 80; i++) {
      const before = bar.textContent;
      input.value = `${12 + (i % 9)}' ${i % 12}"`;
      const t = performance.now();
      input.dispatchEvent(new Event("input", { bubbles: true }));
      times.push(performance.now() - t);
      if (bar.textContent !== before) changed++;
    }
    times.sort((a, b) => a - b);
    return {
      changed,
      median: times[times.length >> 1],
      p95: times[Math.floor(times.length * 0.95)],
      max: times.at(-1),
    };
  });
  console.log(
    `Room length keystroke to summary bar (15 rooms): median ${figures.median.toFixed(2)} ms · p95 ${figures.p95.toFixed(2)} ms · max ${figures.max.toFixed(2)} ms · bar changed on ${figures.changed} of 80`,
  );
} finally {
  await app.close();
}
