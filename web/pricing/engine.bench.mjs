// Time of one exterior estimate from JavaScript through the table into
// WebAssembly and back, JSON both ways: node web/pricing/engine.bench.mjs
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { startCore, Core } from "../foundation/core.js";
import { Engine } from "./engine.js";
import { timePerCall } from "../test_support/bench.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
await startCore({ wasmBinary: fs.readFileSync(path.join(root, "web/core/qvcore.wasm")) });

// A measured two-story house with the usual answers, priced with settings
// as a company keeps them.
const side = (name, len, h, gb, gr, win, door) => ({ name, len, h, gb, gr, win, door });
const job = {
  listing: { living: 2150, stories: 2, year: 1972, siding: "Cedar lap", address: "1432 Spruce Ridge Rd" },
  details: { garage: "Attached", stalls: 2, roof: "Gable", pitch: 6, shape: "L-shape" },
  answers: { prep: "Heavy", access: "Normal", coats: "2 coats", lscr: 0.2, sprime: 0.05, shut: 4, carp: 4 },
  sides: [
    side("Front", 48, 18, 28, 7, 8, 1),
    side("Rear", 48, 18, "", "", 7, 1),
    side("Left side", 28, 18, 28, 7, 2, 0),
    side("Right side", 28, 18, "", "", 3, 0),
    side("Garage / addition", 24, 9, 24, 6, 0, 1),
    side("Other 1", "", "", "", "", "", ""),
    side("Other 2", "", "", "", "", "", ""),
  ],
  overrides: {},
  discount: 0,
};
const settings = {
  location: { city: "Anchorage", state: "AK" },
  labor: { crewRates: { "Primary sub crew": 40, "Backup sub crew": 45 }, hoursPerDay: 10, crewSize: 2 },
  sched: { week: 5 },
};

const time = (label, fn) => timePerCall(label, fn, 20000);

time("Engine.estimate (measured job)", (i) =>
  Engine.estimate({ ...job, discount: (i % 10) / 100 }, settings),
);
time("Engine.lookup", () => Engine.lookup(job, settings));
time("Engine.parseListing", () =>
  Engine.parseListing("Year Built: 1972\nLiving Area: 2,150 sq ft\nStories: 2"),
);

// What the screens call per keystroke: the settings kept in the core, and the
// live parts' state without the estimate they don't draw.
const kept = Core.keep("settings", settings);
const env = { today: "2026-11-13", project: null };
time("Engine.estimate, kept settings", (i) => Engine.estimate({ ...job, discount: (i % 10) / 100 }, kept));
time("Engine.screenState live, kept settings", (i) =>
  Engine.screenLive({ ...job, discount: (i % 10) / 100 }, kept, env),
);
