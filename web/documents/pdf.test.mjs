// The browser façade over the core's PDF writer, run under Node against the
// WebAssembly core.
import { test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { startCore } from "../foundation/core.js";
import { Pdf } from "./pdf.js";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const testdata = (name) => fs.readFileSync(path.join(root, "app/documents/testdata", name));
await startCore({ wasmBinary: fs.readFileSync(path.join(root, "web/core/qvcore.wasm")) });

test("build returns the file's bytes and reports which files were appended", () => {
  const model = JSON.parse(testdata("proposal.json"));
  const done = [];
  const bytes = Pdf.build(model, {
    append: [testdata("drawing.pdf"), testdata("drawing-encrypted.pdf")],
    done,
  });
  assert.ok(bytes instanceof Uint8Array);
  const text = new TextDecoder("latin1").decode(bytes);
  assert.ok(text.startsWith("%PDF-1.4\n"));
  assert.ok(text.endsWith("%%EOF\n"));
  assert.match(text, /\/Count 6 >>/);
  assert.deepEqual(done, [true, false]);
  // The JPEG of the logo crosses the boundary unchanged.
  assert.ok(Buffer.from(bytes).includes(testdata("logo.jpg")));
  assert.equal(Pdf.blob(bytes).type, "application/pdf");
});

test("measuring, wrapping and the append check", () => {
  assert.equal(Pdf.width("Hello", false, 10), 22.78);
  assert.deepEqual(Pdf.wrap("ab cd", false, 10, 0), ["a", "b", "c", "d"]);
  assert.equal(Pdf.canAppend(testdata("drawing.pdf")), true);
  assert.equal(Pdf.canAppend(testdata("drawing-objstm.pdf").buffer), false);
});
