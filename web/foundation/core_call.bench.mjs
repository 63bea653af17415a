// Time of one call from JavaScript through the table into WebAssembly and
// back, JSON both ways: node web/foundation/core_call.bench.mjs
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { startCore } from "./core.js";
import { Measure } from "./measure.js";
import { Format } from "./format.js";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
await startCore({ wasmBinary: fs.readFileSync(path.join(root, "web/core/qvcore.wasm")) });

function time(label, fn) {
  for (let i = 0; i < 20000; i++) fn(i);
  const runs = 200000;
  const start = process.hrtime.bigint();
  for (let i = 0; i < runs; i++) fn(i);
  const us = Number(process.hrtime.bigint() - start) / 1000 / runs;
  console.log(`${label.padEnd(40)} ${us.toFixed(2)} µs a call`);
}

time("Measure.parseLength(`12' 6 1/2\"`)", () => Measure.parseLength(`12' 6 1/2"`, "ft"));
time("Measure.parseLength('12 6') (refused)", () => Measure.parseLength("12 6", "ft"));
time("Format.money(i * 1.37)", (i) => Format.money(i * 1.37));
