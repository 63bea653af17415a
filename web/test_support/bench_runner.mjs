// Runs every benchmark there is and prints one table, each figure beside a
// reference measured in the same run: the core natively and through
// WebAssembly against the arithmetic of an estimate alone (the "floor",
// app/foundation/arithmetic_floor.h), the screens against an empty animation
// frame in the same Chromium. Called by scripts/bench, which builds first.
//   node web/test_support/bench_runner.mjs [--runs N] [--host] [part of a bench's path]
// Benchmarks are found by name (app/**/*_bench.cpp in qvcore_bench,
// *.bench.mjs), so a bench added or renamed needs no change here; a
// bench's figures are the lines it prints as "label  12.3 µs" or
// "label 4.5 ms", several on a line set apart by " · ".
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { CHROMIUM, CHROMIUM_ARGS } from "./browser.mjs";
import { arithmeticFloor, timePerCall } from "./bench.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const NATIVE = path.join(root, "build/native/app/qvcore_bench");

// The targets, by the bench's path and the figure's label; a figure renamed
// loses its target here and nothing else.
const TARGETS = [
  { bench: /qvcore_bench/, label: /EstimateMeasuredJob$/, target: "≤ 5 µs" },
  { bench: /qvcore_bench/, label: /^TradesEstimate$/, target: "≤ 20 µs" },
  { bench: /engine\.bench/, label: /^Engine\.estimate/, target: "≤ 60 µs" },
  { bench: /\.bench\.mjs$/, label: /screenState live/, target: "≤ 100 µs" },
  { bench: /shell\.bench|rooms\.bench|price_step\.bench/, label: /p95/, target: "p95 ≤ 4 ms" },
  { bench: /\.bench\.mjs$/, label: /worst|max.*keystroke|keystroke.*(max|worst)/, target: "≤ 16 ms" },
  { bench: /shell\.bench/, label: /^home/, target: "≤ 50 ms" },
  { bench: /records\.bench/, label: /save/, target: "≤ 4 ms" },
  { bench: /\.bench\.mjs$/, label: /start-up.*(home|drawn)/, target: "≤ 200 ms" },
];

function options(argv) {
  const o = { runs: 1, host: false, only: "" };
  for (let i = 0; i < argv.length; i++) {
    if (argv[i] === "--runs") o.runs = Math.max(1, Number(argv[++i]) || 1);
    else if (argv[i] === "--host") o.host = true;
    else o.only = argv[i];
  }
  return o;
}

function benchFiles(folder) {
  const found = [];
  const walk = (dir) => {
    for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
      const p = path.join(dir, e.name);
      if (e.isDirectory() && e.name !== "core" && e.name !== "vendor") walk(p);
      else if (e.isFile() && e.name.endsWith(".bench.mjs")) found.push(path.relative(root, p));
    }
  };
  walk(path.join(root, folder));
  return found.sort();
}

// A bench that opens the application in Chromium times a screen.
const inChromium = (file) =>
  /test_support\/browser\.mjs/.test(fs.readFileSync(path.join(root, file), "utf8"));

const FIGURE = /^\s*(.+?)[\s:=]+(\d+(?:\.\d+)?(?:\s*\/\s*\d+(?:\.\d+)?)*)\s*(µs|ms)(?![\p{L}])/u;

function figuresIn(output) {
  const out = [];
  for (const line of output.split("\n")) {
    for (const part of line.split(" · ")) {
      const m = FIGURE.exec(part);
      if (m) out.push({ label: m[1].trim(), values: m[2].split("/").map(Number), unit: m[3] });
    }
  }
  return out;
}

function run(command, args) {
  const r = spawnSync(command, args, { cwd: root, encoding: "utf8", maxBuffer: 64 << 20 });
  const failed =
    r.status !== 0 ? (r.stderr || r.stdout || "").trim().split("\n").pop() || `exit ${r.status}` : "";
  return { output: r.stdout ?? "", failed };
}

function nativeFigures() {
  const { output, failed } = run(NATIVE, ["--benchmark_format=json"]);
  if (failed) return { failed };
  const scale = { ns: 1e-3, us: 1, ms: 1e3, s: 1e6 };
  const figures = JSON.parse(output).benchmarks.map((b) => ({
    label: b.name,
    values: [b.real_time * scale[b.time_unit]],
    unit: "µs",
  }));
  return { figures };
}

// The floor through WebAssembly, timed in Node as the Node benches time.
async function wasmFloor() {
  const floor = await arithmeticFloor();
  if (!floor) return null;
  return timePerCall("arithmetic floor (WebAssembly)", (i) => floor(i & 7), 2000000, { quiet: true });
}

// An animation frame with nothing to draw, in the Chromium the screen
// benches use: what a keystroke must fit in to be drawn without a wait.
async function emptyFrame() {
  const browser = await chromium.launch({ executablePath: CHROMIUM, args: CHROMIUM_ARGS });
  try {
    const page = await browser.newPage();
    await page.setContent("<!doctype html><title>frame</title>");
    return await page.evaluate(async () => {
      const frame = () => new Promise((r) => requestAnimationFrame(r));
      const gaps = [];
      let last = await frame();
      for (let i = 0; i < 120; i++) {
        const now = await frame();
        gaps.push(now - last);
        last = now;
      }
      gaps.sort((a, b) => a - b);
      return gaps[gaps.length >> 1];
    });
  } finally {
    await browser.close();
  }
}

const median = (xs) => {
  const s = xs.filter((x) => x != null).sort((a, b) => a - b);
  return s.length ? s[(s.length - 1) >> 1] : null;
};

// Gathers each figure over the runs; a bench that failed keeps its reason.
class Section {
  constructor(title, refName, refUnit) {
    Object.assign(this, { title, refName, refUnit, refs: [], rows: new Map() });
  }
  add(bench, { figures = [], failed = "" }) {
    if (failed) this.rows.set(`${bench}\0failed`, { bench, label: "failed", failed });
    for (const f of figures) {
      const key = `${bench}\0${f.label}`;
      const row = this.rows.get(key) ?? { bench, label: f.label, unit: f.unit, runs: [] };
      row.runs.push(f.values);
      this.rows.set(key, row);
    }
  }
}

const toUnit = (value, from, to) => value * (from === to ? 1 : from === "ms" ? 1000 : 0.001);
const number = (x) => (x >= 100 ? x.toFixed(0) : x >= 10 ? x.toFixed(1) : x.toFixed(2));

function print(sections) {
  const lines = [["", "figure", "× reference", "target"]];
  for (const s of sections) {
    const ref = median(s.refs);
    lines.push([
      `${s.title} — reference: ${s.refName} ${ref == null ? "not measured" : `${number(ref)} ${s.refUnit}`}`,
    ]);
    for (const row of s.rows.values()) {
      const name = `  ${path.basename(row.bench).replace(/\.bench\.mjs$/, "")}: ${row.label}`;
      if (row.failed) {
        lines.push([name, `failed: ${row.failed}`]);
        continue;
      }
      const values = row.runs[0].map((_, i) => median(row.runs.map((r) => r[i])));
      const ratio =
        ref == null ? "" : values.map((v) => number(toUnit(v, row.unit, s.refUnit) / ref)).join(" / ");
      const target = TARGETS.find((t) => t.bench.test(row.bench) && t.label.test(row.label))?.target ?? "";
      lines.push([name, `${values.map(number).join(" / ")} ${row.unit}`, ratio, target]);
    }
  }
  const widths = [0, 1, 2].map((c) => Math.max(...lines.filter((l) => l.length > 1).map((l) => l[c].length)));
  for (const l of lines) {
    console.log(
      l.length === 1 ? l[0] : l.map((cell, c) => (c < 3 ? cell.padEnd(widths[c]) : cell)).join("  "),
    );
  }
}

const o = options(process.argv.slice(2));
const wanted = (name) => name.includes(o.only);
const web = benchFiles("web").filter(wanted);
const host = o.host ? benchFiles("host").filter(wanted) : [];
const native = new Section("Core, native (qvcore_bench)", "arithmetic floor", "µs");
const wasm = new Section("Core through WebAssembly in Node", "arithmetic floor", "µs");
const screens = new Section("Screens in Chromium", "empty animation frame", "ms");
const hosts = new Section("Desktop host", "empty animation frame", "ms");

for (let pass = 1; pass <= o.runs; pass++) {
  console.error(`== pass ${pass} of ${o.runs}`);
  if (wanted("qvcore_bench")) {
    const r = nativeFigures();
    const floor = r.figures?.find((f) => f.label === "ArithmeticFloor");
    if (floor) native.refs.push(floor.values[0]);
    native.add("qvcore_bench", { ...r, figures: r.figures?.filter((f) => f !== floor) });
  }
  wasm.refs.push(await wasmFloor());
  const frame = web.some(inChromium) || host.length ? await emptyFrame() : null;
  screens.refs.push(frame);
  hosts.refs.push(frame);
  for (const file of [...web, ...host]) {
    console.error(`   ${file}`);
    const r = run(process.execPath, [file]);
    const section = file.startsWith("host/") ? hosts : inChromium(file) ? screens : wasm;
    section.add(file, { figures: figuresIn(r.output), failed: r.failed });
  }
}
print([native, wasm, screens, ...(host.length ? [hosts] : [])].filter((s) => s.rows.size));
