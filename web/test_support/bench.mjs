// Timing of one core call repeated, for the benchmarks (scripts/bench, or
// one at a time by hand).
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");

// WebAssembly starts on baseline code and is recompiled optimised in the
// background; on a busy machine that takes seconds, so warm up by the clock.
// Prints the time a call unless `quiet`; returns it in µs.
export function timePerCall(label, fn, runs, { quiet = false } = {}) {
  const warm = Date.now() + 3000;
  for (let i = 0; Date.now() < warm; i++) fn(i);
  const start = process.hrtime.bigint();
  for (let i = 0; i < runs; i++) fn(i);
  const us = Number(process.hrtime.bigint() - start) / 1000 / runs;
  if (!quiet) console.log(`${label.padEnd(40)} ${us.toFixed(2)} µs a call`);
  return us;
}

// The arithmetic of an estimate alone, compiled to WebAssembly as the core
// is (app/foundation/arithmetic_floor.h), as a function of a seed; null
// when the build has not made it (scripts/bench does).
export async function arithmeticFloor() {
  const file = path.join(root, "build/wasm/app/qv_arithmetic_floor.wasm");
  if (!fs.existsSync(file)) return null;
  const { instance } = await WebAssembly.instantiate(fs.readFileSync(file), {});
  return instance.exports.qv_arithmetic_floor;
}
