// The native core and the WebAssembly core must answer every call with the
// same JSON text. Cases live beside each subsystem in app/**/parity_cases.json;
// every function of the table must have at least one.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { startCore, Core } from "./core.js";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const qvcore = process.env.QV_QVCORE ?? path.join(root, "build/native/app/qvcore");
// The WebAssembly core's folder, for a build written somewhere else.
const wasmFile = path.join(process.env.QV_WEB_CORE ?? path.join(root, "web/core"), "qvcore.wasm");

function caseFiles(dir) {
  return fs.readdirSync(dir, { withFileTypes: true }).flatMap((e) => {
    const p = path.join(dir, e.name);
    if (e.isDirectory()) return caseFiles(p);
    return e.name === "parity_cases.json" ? [p] : [];
  });
}

const cases = caseFiles(path.join(root, "app")).flatMap((f) => JSON.parse(fs.readFileSync(f, "utf8")));

function line({ ok, code, text }) {
  return ok
    ? `{"ok":true,"value":${text}}`
    : `{"ok":false,"code":${JSON.stringify(code)},"error":${JSON.stringify(text)}}`;
}

test("native and WebAssembly give identical JSON for every case", async () => {
  await startCore({ wasmBinary: fs.readFileSync(wasmFile) });
  const input = cases.map((c) => JSON.stringify(c)).join("\n") + "\n";
  const native = execFileSync(qvcore, ["batch"], { input, encoding: "utf8" }).trimEnd().split("\n");
  assert.equal(native.length, cases.length);
  cases.forEach(([name, args], i) => {
    const r = Core.callJson(name, JSON.stringify(args));
    assert.equal(line(r), native[i], `${name} ${JSON.stringify(args)}`);
  });
});

test("every function of the table has a parity case", async () => {
  await startCore({ wasmBinary: fs.readFileSync(wasmFile) });
  const covered = new Set(cases.map(([name]) => name));
  const missing = Core.names().filter((n) => !covered.has(n));
  assert.deepEqual(missing, []);
  const native = execFileSync(qvcore, ["list"], { encoding: "utf8" }).trim().split("\n");
  assert.deepEqual(Core.names(), native);
});

test("a refused call throws CoreError with the core's code and sentence", async () => {
  await startCore({ wasmBinary: fs.readFileSync(wasmFile) });
  assert.throws(() => Core.fn("Engine.ROUND")(1, 2, 3), {
    name: "CoreError",
    code: "bad_input",
    message: "Engine.ROUND takes at most 2 arguments.",
  });
  assert.throws(() => Core.fn("Nope.nothing")(), {
    name: "CoreError",
    code: "not_found",
    message: "There is no core function named Nope.nothing.",
  });
  assert.throws(() => Core.fnText("Engine.ROUND")("2.675", 2, 3), {
    name: "CoreError",
    code: "bad_input",
    message: "Engine.ROUND takes at most 2 arguments.",
  });
  assert.equal(Core.fn("Engine.ROUND")(2.675, 2), 2.68);
  // A rule that declines speaks to the user: the sentence alone.
  assert.throws(() => Core.fn("Settings.addCrew")({}, ""), {
    name: "CoreError",
    code: "refused",
    message: "Type the crew's name.",
  });
});
