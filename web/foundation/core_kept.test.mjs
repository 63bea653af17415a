// A record the core keeps between calls, and keys an answer leaves out, give
// the same answers as the plain call through the WebAssembly door.
import { test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { startCore, Core } from "./core.js";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
await startCore({ wasmBinary: fs.readFileSync(path.join(root, "web/core/qvcore.wasm")) });

const env = { today: "2026-11-13", project: null };
const job = {
  trade: "paint",
  rooms: [{ name: "Den", L: 12, W: 10, H: 8, wallp: "P1", ceilp: "P3" }],
  discount: 0.05,
};
const settings = Core.fn("Records.settingsFrom")({});

test("a kept record answers as the record passed itself, and follows its changes", () => {
  const screen = Core.fn("Trades.screenState");
  const kept = Core.keep("settings", settings);
  assert.deepEqual(screen(job, kept, env), screen(job, settings, env));
  const changed = structuredClone(settings);
  changed.trades.paint.margin = 0.5;
  const keptChanged = Core.keep("settings", changed);
  assert.deepEqual(screen(job, keptChanged, env), screen(job, changed, env));
  assert.notDeepEqual(screen(job, keptChanged, env).bar, screen(job, settings, env).bar);
});

test("keys the caller leaves are not in the answer; the rest is unchanged", () => {
  const full = Core.fn("Trades.screenState")(job, settings, env);
  const live = Core.fn("Trades.screenState", { leave: ["est"] })(job, Core.keep("settings", settings), env);
  const { est, ...rest } = full;
  assert.ok(est.options);
  assert.deepEqual(live, rest);
  assert.equal(Core.fn("Engine.ROUND", { leave: ["est"] })(2.675, 2), 2.68);
});
