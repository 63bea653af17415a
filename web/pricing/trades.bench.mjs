// Time of one 15-room interior painting estimate from JavaScript through the
// table into WebAssembly and back, JSON both ways:
//   node web/pricing/trades.bench.mjs
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { startCore, Core } from "../foundation/core.js";
import { timePerCall } from "../test_support/bench.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
await startCore({ wasmBinary: fs.readFileSync(path.join(root, "web/core/qvcore.wasm")) });

// The same house as app/pricing/rooms/trades_bench.cpp.
const rooms = Array.from({ length: 15 }, (_, i) => ({
  name: `Room ${i + 1}`,
  L: 10 + (i % 6),
  W: 9 + (i % 4),
  H: i % 5 === 0 ? 10 : 8,
  wallp: i % 3 === 0 ? "P5" : "P1",
  accp: i % 4 === 0 ? "P2" : "",
  accn: i % 4 === 0 ? 1 : 0,
  ceilp: "P3",
  trimp: "P4",
  doors: 1 + (i % 2),
  wins: i % 3,
  closets: i % 2,
  ...(i === 3 ? { wallpaper: 140 } : {}),
  ...(i === 7 ? { caulk: 60 } : {}),
}));
const job = {
  id: "job-bench",
  trade: "paint",
  status: "Estimate",
  sold: { option: "Better" },
  rooms,
  answers: { year: 1972, cabs: 12, f_prep: "Heavy (lots of patching / glossy)" },
  paints: [{ price: 52 }, {}, { price: 38 }],
  overrides: {},
  discount: 0,
};
const settings = Core.fn("Records.settingsFrom")({});
const env = { today: "2026-11-13", project: null };

const time = (label, fn) => timePerCall(label, fn, 2000);

const estimate = Core.fn("Trades.estimate");
const price = Core.fn("Price.estimate");
const screen = Core.fn("Trades.screenState");
time("Trades.estimate (15 rooms)", (i) => estimate({ ...job, discount: (i % 10) / 100 }, settings));
time("Price.estimate (15 rooms)", (i) => price({ ...job, discount: (i % 10) / 100 }, settings, env));
time("Trades.screenState (15 rooms)", (i) => screen({ ...job, discount: (i % 10) / 100 }, settings, env));

// What the screens call per keystroke: the settings kept in the core, and the
// live parts' state without the estimate they don't draw.
const kept = Core.keep("settings", settings);
const live = Core.fn("Trades.screenState", { leave: ["est"] });
const stepState = Core.fn("Price.stepState");
time("Trades.estimate, kept settings", (i) => estimate({ ...job, discount: (i % 10) / 100 }, kept));
time("Price.estimate, kept settings", (i) => price({ ...job, discount: (i % 10) / 100 }, kept, env));
time("Trades.screenState live, kept settings", (i) => live({ ...job, discount: (i % 10) / 100 }, kept, env));
time("Price.stepState, kept settings", (i) => stepState({ ...job, discount: (i % 10) / 100 }, kept, env));
