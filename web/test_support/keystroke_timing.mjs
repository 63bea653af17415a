// A keystroke's cost as the contractor feels it, for the screen benchmarks:
// the input event's handler plus what the next animation frame does for it
// (the live parts are drawn there, once per frame). Handed to openApp as
// `init`, it defines `timeKeystroke(input, value)` in the page, which gives
// milliseconds.
export function keystrokeTiming() {
  globalThis.timeKeystroke = async (input, value) => {
    let frameStart = 0;
    // Asked before the keystroke, so it runs first in the frame that draws it.
    requestAnimationFrame(() => (frameStart = performance.now()));
    input.value = value;
    const t = performance.now();
    input.dispatchEvent(new Event("input", { bubbles: true }));
    const handler = performance.now() - t;
    // Asked after the keystroke, so it runs last in that frame.
    const frameEnd = await new Promise((resolve) => requestAnimationFrame(() => resolve(performance.now())));
    return handler + (frameEnd - frameStart);
  };
}

// The median, 95th percentile and worst of a run of timings.
export function spread(times) {
  const sorted = [...times].sort((a, b) => a - b);
  return {
    median: sorted[sorted.length >> 1],
    p95: sorted[Math.floor(sorted.length * 0.95)],
    worst: sorted.at(-1),
  };
}
