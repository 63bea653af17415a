// A name the browser calls the core by is only looked up when the call is
// first made, so a misspelt or renamed one would fail on a contractor's
// screen, not in a build. Every name in what the host serves is checked here
// against the native table, and the table's entries that nothing served
// calls are listed for whoever prunes the table.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const web = path.join(root, "web");
const qvcore = process.env.QV_QVCORE ?? path.join(root, "build/native/app/qvcore");
const unserved = new Set([path.join(web, "core"), path.join(web, "vendor")]);

// What the host lays into the executable (host/content/embed_content.cmake),
// less the generated core and the vendored libraries, which call no names.
function servedSources(dir) {
  return fs.readdirSync(dir, { withFileTypes: true }).flatMap((e) => {
    const p = path.join(dir, e.name);
    if (e.isDirectory()) return unserved.has(p) || e.name === "test_support" ? [] : servedSources(p);
    if (/\.(test|bench)\.mjs$/.test(e.name)) return [];
    return /\.(m?js|html)$/.test(e.name) ? [p] : [];
  });
}

// Core.fn, Core.fnText and Core.callJson name a table function first;
// Core.keep names a kept record, not a function.
const byName = /\bCore\.(?:fn|fnText|callJson)\(\s*([^,)]*)/g;
const literal = /^(["'`])([^"'`$\\]*)\1$/;

function callsIn(file) {
  const source = fs.readFileSync(file, "utf8");
  return [...source.matchAll(byName)].map((m) => {
    const at = `${path.relative(root, file)}:${source.slice(0, m.index).split("\n").length}`;
    const name = m[1].trim().match(literal)?.[2];
    return { at, name, written: m[1].trim() };
  });
}

test("every name the browser calls the core by is in the table", (t) => {
  const table = new Set(execFileSync(qvcore, ["list"], { encoding: "utf8" }).trim().split("\n"));
  const calls = servedSources(web).flatMap(callsIn);
  assert.notEqual(calls.length, 0, "no calls to the core were found under web/");

  const called = new Set(calls.map((c) => c.name));
  const uncalled = [...table].filter((n) => !called.has(n));
  t.diagnostic(`table entries nothing the browser loads calls (${uncalled.length}): ${uncalled.join(", ")}`);

  const unchecked = calls.filter((c) => c.name === undefined).map((c) => `${c.at} ${c.written}`);
  assert.deepEqual(unchecked, [], "name core functions with a literal text, so they can be checked");
  const unknown = calls.filter((c) => !table.has(c.name)).map((c) => `${c.at} ${c.name}`);
  assert.deepEqual(unknown, [], "these names are not in the core's table");
});
