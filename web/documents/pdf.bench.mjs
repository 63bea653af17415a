// Time of writing a PDF from JavaScript through the WebAssembly core:
// node web/documents/pdf.bench.mjs
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { startCore } from "../foundation/core.js";
import { Pdf } from "./pdf.js";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
await startCore({ wasmBinary: fs.readFileSync(path.join(root, "web/core/qvcore.wasm")) });

// The sample proposal without its photos: three pages with the logo and a 40-row table.
const model = JSON.parse(fs.readFileSync(path.join(root, "app/documents/testdata/proposal.json"), "utf8"));
model.blocks = model.blocks.filter((b) => b.t !== "photos");

function time(label, fn) {
  for (let i = 0; i < 20; i++) fn();
  const runs = 200;
  const start = process.hrtime.bigint();
  let bytes = 0;
  for (let i = 0; i < runs; i++) bytes = fn().length;
  const ms = Number(process.hrtime.bigint() - start) / 1e6 / runs;
  console.log(`${label.padEnd(48)} ${ms.toFixed(2)} ms a call (${bytes} bytes)`);
}

time("Pdf.build(3-page proposal with logo)", () => Pdf.build(model));
