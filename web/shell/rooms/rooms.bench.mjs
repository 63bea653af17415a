// Typing a room's length on the rooms step of a 15-room interior job in
// Chromium, up to the refreshed card line and summary bar (one call of the
// core, then the live slots patched, in the frame after the keystroke). The
// full step redraw waits for a pause in typing and is not part of a keystroke.
// Run by hand: node web/shell/rooms/rooms.bench.mjs
import { openReadyApp } from "../../test_support/browser.mjs";
import { keystrokeTiming, spread } from "../../test_support/keystroke_timing.mjs";

const app = await openReadyApp("/#/", { init: keystrokeTiming });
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
    for (let i = 0; i < 200; i++) {
      const before = bar.textContent;
      times.push(await timeKeystroke(input, `${12 + (i % 9)}' ${i % 12}"`));
      if (bar.textContent !== before) changed++;
    }
    return { changed, times };
  });
  const { median, p95, worst } = spread(figures.times);
  console.log(
    `Room length keystroke to summary bar (15 rooms): median ${median.toFixed(2)} ms · p95 ${p95.toFixed(2)} ms · worst of 200 ${worst.toFixed(2)} ms · bar changed on ${figures.changed} of 200`,
  );
} finally {
  await app.close();
}
