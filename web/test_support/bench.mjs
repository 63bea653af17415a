// Timing of one core call repeated, for the benchmarks run by hand.

// WebAssembly starts on baseline code and is recompiled optimised in the
// background; on a busy machine that takes seconds, so warm up by the clock.
export function timePerCall(label, fn, runs) {
  const warm = Date.now() + 3000;
  for (let i = 0; Date.now() < warm; i++) fn(i);
  const start = process.hrtime.bigint();
  for (let i = 0; i < runs; i++) fn(i);
  const us = Number(process.hrtime.bigint() - start) / 1000 / runs;
  console.log(`${label.padEnd(40)} ${us.toFixed(2)} µs a call`);
}
