// The sample proposal through the WebAssembly core under Node, as the
// Proposal step and Save PDF ask for it: the screen forms, then the PDF.
import { readFileSync } from "node:fs";
import { performance } from "node:perf_hooks";
import { Core, startCore } from "../foundation/core.js";

const { job, settings, env } = JSON.parse(
  readFileSync(new URL("../../app/documents/testdata/sample_job.json", import.meta.url), "utf8"),
);
await startCore({
  wasmBinary: readFileSync(new URL("../core/qvcore.wasm", import.meta.url)),
});
const screen = Core.fn("Docs.screen");
const pdfFile = Core.fn("Docs.pdfFile");

const once = () => {
  screen("proposal", job, settings, env);
  pdfFile("proposal", job, settings, env);
};
for (let i = 0; i < 20; i++) once();
const times = [];
for (let i = 0; i < 200; i++) {
  const t = performance.now();
  once();
  times.push(performance.now() - t);
}
times.sort((a, b) => a - b);
console.log(
  `sample proposal, model + text + HTML + PDF: median ${times[100].toFixed(2)} ms, p95 ${times[190].toFixed(2)} ms`,
);
