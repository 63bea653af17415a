// Time of one call from JavaScript through the table into WebAssembly and
// back, JSON both ways: node web/foundation/core_call.bench.mjs
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { startCore } from "./core.js";
import { Measure } from "./measure.js";
import { Format } from "./format.js";
import { timePerCall } from "../test_support/bench.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
await startCore({ wasmBinary: fs.readFileSync(path.join(root, "web/core/qvcore.wasm")) });

const time = (label, fn) => timePerCall(label, fn, 200000);

time("Measure.parseLength(`12' 6 1/2\"`)", () => Measure.parseLength(`12' 6 1/2"`, "ft"));
time("Measure.parseLength('12 6') (refused)", () => Measure.parseLength("12 6", "ft"));
time("Format.money(i * 1.37)", (i) => Format.money(i * 1.37));
