// The core writes numbers as String(x) does, reads JSON as JSON.parse does
// and writes it as JSON.stringify does. Random inputs go through the native
// core (`qvcore json`) and the WebAssembly core, and every answer must be the
// one this very V8 gives. The seed is fixed so that a failure repeats;
// QV_NUMBER_JSON_SEED runs another.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { startCore, Core } from "./core.js";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const qvcore = process.env.QV_QVCORE ?? path.join(root, "build/native/app/qvcore");
const seed = Number(process.env.QV_NUMBER_JSON_SEED ?? 20240917);
if (!Number.isInteger(seed)) throw new Error(`QV_NUMBER_JSON_SEED must be a whole number, not ${seed}`);

await startCore({ wasmBinary: fs.readFileSync(path.join(root, "web/core/qvcore.wasm")) });

// sfc32, seeded per test so that one test's cases don't depend on how many
// another drew.
function randomFor(stream) {
  let a = 0x9e3779b9;
  let b = 0x243f6a88;
  let c = 0xb7e15162;
  let d = (seed + stream * 0x632be5ab) | 0;
  const u32 = () => {
    const t = (((a + b) | 0) + d) | 0;
    d = (d + 1) | 0;
    a = b ^ (b >>> 9);
    b = (c + (c << 3)) | 0;
    c = (c << 21) | (c >>> 11);
    c = (c + t) | 0;
    return t >>> 0;
  };
  for (let i = 0; i < 16; i++) u32();
  const r = {
    below: (n) => Math.floor((u32() / 2 ** 32) * n),
    between: (lo, hi) => lo + r.below(hi - lo + 1),
    chance: (p) => u32() / 2 ** 32 < p,
    pick: (list) => list[r.below(list.length)],
    digits: (n) => Array.from({ length: n }, () => r.below(10)).join(""),
    u64: () => (BigInt(u32()) << 32n) | BigInt(u32()),
    times: (n, make) => Array.from({ length: n }, make),
  };
  return r;
}

const view = new DataView(new ArrayBuffer(8));
function fromBits(bits) {
  view.setBigUint64(0, BigInt.asUintN(64, bits));
  return view.getFloat64(0);
}
function bitsOf(x) {
  view.setFloat64(0, x);
  return view.getBigUint64(0);
}
const hexBits = (x) => "0x" + bitsOf(x).toString(16).padStart(16, "0");
const mantissaBits = (1n << 52n) - 1n;

// --- The two cores: a JSON text in, the core's text of what it read out, or
// null when it refuses the text.

const acceptedLine = '{"ok":true,"value":';

function nativeAnswers(texts) {
  // A text never holds a NUL byte that JSON.parse would take, so NUL ends each.
  const out = execFileSync(qvcore, ["json"], {
    input: texts.map((t) => t + "\0").join(""),
    encoding: "utf8",
    maxBuffer: 1 << 28,
  });
  const lines = out.split("\n");
  assert.equal(lines.pop(), "");
  assert.equal(lines.length, texts.length, "qvcore json gives one answer a text");
  return lines.map((line) => {
    if (line.startsWith(acceptedLine) && line.endsWith("}")) return line.slice(acceptedLine.length, -1);
    if (line.startsWith('{"ok":false,"error":')) return null;
    throw new Error(`qvcore json answered ${line}`);
  });
}

// Records.mergeDeep(null, x) is x, so the call hands back what the door read.
// The wrapping changes nothing a text's reading depends on: a text that is
// several values separated by commas becomes too many arguments, which the
// table refuses as JSON.parse refuses the text.
function wasmAnswer(text) {
  const r = Core.callJson("Records.mergeDeep", `[null,${text}]`);
  return r.ok ? r.text : null;
}

// --- V8's answers.

const stringLiterals = /"(?:[^"\\]|\\.)*"/gs;

// A lone surrogate becomes U+FFFD on its way into the core: a raw one through
// the browser's UTF-8 encoder, an escaped one in the core's reader. Pairs
// stay pairs; the text is otherwise left as it is.
function wellFormed(text) {
  return text.toWellFormed().replace(stringLiterals, (literal) => {
    const unit = (at) =>
      literal[at] === "\\" &&
      literal[at + 1] === "u" &&
      /^[0-9a-fA-F]{4}$/.test(literal.slice(at + 2, at + 6))
        ? parseInt(literal.slice(at + 2, at + 6), 16)
        : -1;
    let out = "";
    for (let i = 0; i < literal.length;) {
      if (literal[i] !== "\\") {
        out += literal[i++];
        continue;
      }
      const u = unit(i);
      if (u < 0) {
        out += literal.slice(i, i + 2);
        i += 2;
      } else if (u >= 0xd800 && u <= 0xdbff && unit(i + 6) >= 0xdc00 && unit(i + 6) <= 0xdfff) {
        out += literal.slice(i, i + 12);
        i += 12;
      } else {
        out += u >= 0xd800 && u <= 0xdfff ? "\\ufffd" : literal.slice(i, i + 6);
        i += 6;
      }
    }
    return out;
  });
}

// The core refuses a number beyond the largest double, where JSON.parse
// gives Infinity; a later repeated key doesn't save the text.
function overflows(text) {
  const numbers = text.replace(stringLiterals, '""').match(/-?[0-9][0-9.eE+-]*/g) ?? [];
  return numbers.some((n) => !Number.isFinite(Number(n)));
}

function v8Answer(text) {
  const sent = wellFormed(text);
  let value;
  try {
    value = JSON.parse(sent);
  } catch {
    return null;
  }
  return overflows(sent) ? null : JSON.stringify(value);
}

// --- Comparing.

const shown = (answer) => (answer === null ? "refused" : JSON.stringify(answer));

// Every case through both cores; `expected` is V8's answer, `label` how a
// failure names the input.
function checkBothCores(t, what, stream, cases) {
  const started = Date.now();
  const native = nativeAnswers(cases.map((c) => c.text));
  const faults = [];
  cases.forEach((c, i) => {
    for (const [core, answer] of [
      ["native", native[i]],
      ["WebAssembly", wasmAnswer(c.text)],
    ]) {
      if (answer !== c.expected) {
        faults.push(
          `${core} core, input ${c.label ?? JSON.stringify(c.text)}\n` +
            `    core: ${shown(answer)}\n    V8:   ${shown(c.expected)}`,
        );
      }
    }
  });
  const accepted = cases.filter((c) => c.expected !== null);
  const meanLength = Math.round(accepted.reduce((n, c) => n + c.text.length, 0) / accepted.length);
  t.diagnostic(
    `${cases.length} ${what} (${cases.length - accepted.length} refused by V8, the rest ${meanLength} characters on average) ` +
      `through both cores in ${Date.now() - started} ms, seed ${seed}`,
  );
  if (faults.length) {
    assert.fail(
      `${faults.length} disagreements with V8 (seed ${seed}, QV_NUMBER_JSON_SEED=${seed} repeats the run; stream ${stream}):\n` +
        faults.slice(0, 10).join("\n"),
    );
  }
}

// --- Doubles.

const switches = [
  1e21,
  1e-6,
  1e-7,
  1e15,
  1e16,
  1e17,
  1e20,
  1e22,
  2 ** 53,
  2 ** 63,
  2 ** 64,
  0.1,
  1,
  5e-324,
  2.2250738585072014e-308,
  Number.MAX_VALUE,
];

// Each a way to draw a double; NaN and the infinities are drawn again.
const doubleKinds = [
  // Any bit pattern.
  (r) => fromBits(r.u64()),
  // Subnormals, the smallest of them above all.
  (r) => fromBits(r.chance(0.5) ? BigInt(r.between(1, 5000)) : r.u64() & mantissaBits),
  // The largest and the smallest normal exponents.
  (r) =>
    fromBits(
      (BigInt(r.chance(0.5) ? r.between(1990, 2046) : r.between(1, 60)) << 52n) | (r.u64() & mantissaBits),
    ),
  // Whole numbers about 2^53, where doubles stop holding every integer, and up to 2^64.
  (r) => (r.chance(0.5) ? 2 ** 53 + r.between(-3000, 3000) : Number(r.u64() >> BigInt(r.below(14)))),
  // A few doubles either side of where the text switches notation or digit count.
  (r) => fromBits(bitsOf(r.pick(switches)) + BigInt(r.between(-40, 40))),
  // Short decimals, as records hold them.
  (r) => Number(`${r.between(1, 10 ** r.between(1, 7) - 1)}e${r.between(-26, 26)}`),
  // Wholes with an odd sixteenth: halfway between two short texts, or nearly.
  (r) => Number(r.u64() >> BigInt(r.between(14, 40))) + r.between(1, 15) / 16,
  // Seventeen digits at any scale.
  (r) => Number(`0.${r.digits(17)}e${r.between(-325, 309)}`),
  () => 0,
  () => -0,
];

function randomDouble(r) {
  for (;;) {
    const x = r.pick(doubleKinds)(r);
    if (Number.isFinite(x)) return r.chance(0.3) ? -x : x;
  }
}

test("numbers are written as String(x) writes them", (t) => {
  const r = randomFor(1);
  const cases = r.times(30000, () => {
    const x = randomDouble(r);
    // Seventeen digits name every double exactly, so this reads to x.
    const text = (x < 0 || Object.is(x, -0) ? "-" : "") + Math.abs(x).toExponential(16);
    return { text, expected: String(x), label: `${text} (${hexBits(x)})` };
  });
  checkBothCores(t, "doubles", 1, cases);
});

// --- Number texts.

const space = [" ", "\t", "\n", "\r"];
const notSpace = ["\v", "\f", "\u00a0", "\u2028", "\u3000", "\ufeff"];

function exponentPart(r) {
  const exponent = String(r.chance(0.5) ? r.between(0, 30) : r.between(0, 420));
  return (
    r.pick(["e", "E"]) + r.pick(["", "+", "-"]) + "0".repeat(r.chance(0.1) ? r.between(1, 3) : 0) + exponent
  );
}

// Sign, whole part, fraction and exponent, each occasionally malformed.
function composedNumber(r, malformed) {
  const bad = () => r.chance(malformed);
  let text = r.chance(0.3) ? "-" : bad() ? "+" : "";
  const total = r.between(1, 25);
  const whole = r.chance(0.2) ? 0 : r.between(1, total);
  if (bad()) text += r.pick(["", "0" + r.digits(r.between(1, 3)), "00"]);
  else text += whole === 0 ? "0" : String(r.between(1, 9)) + r.digits(whole - 1);
  if (whole < total || r.chance(0.2)) text += "." + (bad() ? "" : r.digits(Math.max(1, total - whole)));
  if (r.chance(0.4)) text += bad() ? r.pick(["e", "E+", "e-", "e1.5"]) : exponentPart(r);
  return text;
}

// A text near the exact halfway point between a double and the next one up,
// where a reader that rounds only once to a few digits errs.
function nearHalfway(r) {
  const bits = bitsOf(Math.abs(randomDouble(r)));
  const biased = bits >> 52n;
  const m = biased === 0n ? bits & mantissaBits : (bits & mantissaBits) | (1n << 52n);
  const e = (biased === 0n ? -1074 : Number(biased) - 1075) - 1;
  // (2m + 1) · 2^e exactly, as the digits D · 10^E.
  const D = (e >= 0 ? (2n * m + 1n) << BigInt(e) : (2n * m + 1n) * 5n ** BigInt(-e)).toString();
  const E = Math.min(e, 0);
  const kept = r.chance(0.2) ? D.length : Math.min(D.length, r.between(15, 25));
  let digits = D.slice(0, kept);
  const exponent = E + D.length - kept;
  // Cut short, the digits are just below halfway; one more in the last place, just above.
  if (kept < D.length && r.chance(0.5)) digits = (BigInt(digits) + 1n).toString();
  return (r.chance(0.3) ? "-" : "") + digits + (exponent === 0 ? "" : `e${exponent}`);
}

// Texts a reader might take that JSON.parse doesn't, and close ones it does.
const numberTable = [
  "",
  " ",
  "-",
  "+1",
  ".5",
  "1.",
  "01",
  "-01",
  "00",
  "0.",
  "-.5",
  "1e",
  "1e+",
  "1E-",
  "0x1F",
  "Infinity",
  "-Infinity",
  "NaN",
  "1_000",
  "1,5",
  "\u0661",
  "\uff11",
  "--1",
  "1e1.5",
  "1.2.3",
  "0.0e0",
  "-0",
  "-0.0",
  "0e-0",
  "1 2",
  " 1",
  "1 ",
  "\t1\n",
  "\u00a01",
  "1\u2028",
  "1e400",
  "-1e400",
  "1e-400",
  "2.4703282292062327e-324",
  "2.4703282292062328e-324",
  "1.7976931348623157e308",
  "1.7976931348623158e308",
  "1.7976931348623159e308",
  "18446744073709551615",
  "18446744073709551616",
  "-9223372036854775808",
  "-9223372036854775809",
  "9007199254740993",
  "12345678901234567890123",
  "0.000001",
  "0.0000001",
  "1e21",
  "999999999999999999999",
  "123456789012345678901",
  "1E+2",
  "1e-07",
  "0e0",
  "-0e-0",
  "4.35",
  "0.1e1",
  "100e-2",
  "1e0000000000000000000001",
];

test("number texts read to JSON.parse's double and are refused where it refuses them", (t) => {
  const r = randomFor(2);
  const random = r.times(30000, () => {
    const text = r.chance(0.2) ? nearHalfway(r) : composedNumber(r, 0.04);
    return r.chance(0.03) ? r.pick(space) + text + r.pick([...space, ...notSpace]) : text;
  });
  // The core writes a double as String(x) does (the test above), which names
  // each double by one text, so equal texts are equal doubles; only the sign
  // of zero goes unseen, as both write it "0".
  const cases = [...numberTable, ...random].map((text) => ({ text, expected: v8Answer(text) }));
  checkBothCores(t, "number texts", 2, cases);
});

// --- JSON texts.

const hex4 = (r, n) => {
  const h = n.toString(16).padStart(4, "0");
  return r.chance(0.5) ? h : h.toUpperCase();
};

const rawCharacters = [
  "\u00e9",
  "\u20ac",
  "\u{1f600}",
  "\u2028",
  "\u2029",
  "\uffff",
  "\ufffe",
  "\ufffd",
  "\u0080",
  "\u07ff",
  "\u0800",
  "\u{10000}",
  "\u{10ffff}",
  "\u007f",
  "\ufeff",
];

const stringPieces = [
  (r) => r.pick(["a", "Z", "id", "name", "x y", "7", "Den"]),
  (r) => {
    const c = String.fromCharCode(r.between(0x20, 0x7e));
    return c === '"' || c === "\\" ? "\\" + c : c;
  },
  (r) => r.pick(['\\"', "\\\\", "\\/", "\\b", "\\f", "\\n", "\\r", "\\t"]),
  (r) => "\\u" + hex4(r, r.pick([r.below(0x10000), r.below(0x80), r.below(0x20), 0xd800 + r.below(0x800)])),
  // A surrogate pair escaped, and its halves the wrong way round.
  (r) => {
    const high = "\\u" + hex4(r, 0xd800 + r.below(0x400));
    const low = "\\u" + hex4(r, 0xdc00 + r.below(0x400));
    return r.chance(0.6) ? high + low : low + high;
  },
  // A high half followed by an escape that is not a low half.
  (r) => "\\u" + hex4(r, 0xd800 + r.below(0x400)) + r.pick(["\\u0041", "\\ud800", "\\n", "x", "\\uDBFF"]),
  (r) => r.pick(rawCharacters),
  (r) => String.fromCharCode(0xd800 + r.below(0x800)),
];

const badStringPieces = [
  (r) => String.fromCharCode(r.between(1, 0x1f)),
  (r) => r.pick(["\\x41", "\\u12", "\\U0041", "\\a", "\\'", "\\u00g0", "\\0", "\\\n"]),
];

function stringLiteral(r) {
  let body = "";
  const n = r.chance(0.2) ? 0 : r.between(1, 8);
  for (let i = 0; i < n; i++) body += r.pick(r.chance(0.003) ? badStringPieces : stringPieces)(r);
  return `"${body}"`;
}

const keyPool = [
  "a",
  "b",
  "id",
  "name",
  "",
  "a b",
  "\\u0061",
  "__proto__",
  "constructor",
  "toString",
  "01",
  "-1",
  "1.5",
  "4294967295",
  "1e3",
  " 1",
  "\u00e9",
  "\\ud83d\\ude00",
  "\\ud800",
].map((k) => `"${k}"`);

const keyLiteral = (r) => (r.chance(0.6) ? r.pick(keyPool) : stringLiteral(r));

function spaces(r) {
  if (r.chance(0.7)) return "";
  return r.times(r.between(1, 3), () => (r.chance(0.995) ? r.pick(space) : r.pick(notSpace))).join("");
}

function jsonContainer(r, depth) {
  if (r.chance(0.5)) {
    const items = r.times(r.between(0, 7), () => spaces(r) + jsonValue(r, depth + 1) + spaces(r));
    return "[" + (items.length ? items.join(",") : spaces(r)) + "]";
  }
  const keys = [];
  const fields = r.times(r.between(0, 7), () => {
    // A repeated key keeps its first place and takes the last value.
    const k = keys.length && r.chance(0.25) ? r.pick(keys) : keyLiteral(r);
    keys.push(k);
    return spaces(r) + k + spaces(r) + ":" + spaces(r) + jsonValue(r, depth + 1) + spaces(r);
  });
  return "{" + (fields.length ? fields.join(",") : spaces(r)) + "}";
}

function jsonValue(r, depth) {
  switch (r.below(depth >= 5 ? 4 : 6)) {
    case 0:
      return composedNumber(r, 0.003);
    case 1:
    case 2:
      return stringLiteral(r);
    case 3:
      return r.chance(0.997)
        ? r.pick(["true", "false", "null"])
        : r.pick(["True", "nul", "undefined", "NaN", "-"]);
    default:
      return jsonContainer(r, depth);
  }
}

// Small damage that turns most texts into ones to refuse.
const damage = [
  (r, s) => {
    const at = r.below(s.length);
    return s.slice(0, at) + s.slice(at + 1);
  },
  (r, s) => {
    const at = r.between(1, s.length);
    return (
      s.slice(0, at) +
      r.pick([",", ":", "[", "]", "{", "}", '"', "\\", "0", "e", "-", ".", "t", "\u0001"]) +
      s.slice(at)
    );
  },
  (r, s) => s.slice(0, r.below(s.length)),
  (r, s) => s + r.pick([",", "]", "}", " x", "[]", "\u0001"]),
];

function jsonText(r) {
  // A byte-order mark first is the core's own allowance for saved files, so
  // none is drawn there.
  const value = r.chance(0.2) ? jsonValue(r, 0) : jsonContainer(r, r.between(0, 2));
  const text = spaces(r).replace(/^\ufeff/, "") + value + spaces(r);
  if (!text.length || !r.chance(0.1)) return text;
  return r
    .pick(damage)(r, text)
    .replace(/^\ufeff/, "");
}

const jsonTable = [
  '{"a":1,"a":2}',
  '{"a":1,"b":2,"a":3}',
  '{"a":{"b":1},"a":[2]}',
  '{"__proto__":1}',
  '{"a":1e400,"a":1}',
  '"\\ud800\\udc00"',
  '"\\udc00\\ud800"',
  '"\\ud800\\u0041"',
  '"\\uD83D\\uDE00"',
  '"\\\\ud800"',
  '"\\u0000"',
  '"\\u001f"',
  '"\\u007f"',
  '""',
  " ",
  "[1,]",
  '{"a" :1 }',
  "[-0]",
  "-0",
  '"\\/"',
  '"\u2028"',
  "[1]\n",
  "\n[1]",
  "\r\n1\t",
  '"\ud800"',
  '"\ud83d\ude00"',
  '"\u0001"',
  "[[[[[[[[[[]]]]]]]]]]",
  '{"":""}',
  "[1 2]",
  '{"a" 1}',
  '{"a":1,}',
  "{'a':1}",
  '"open',
  "tru",
  "[] []",
  "1,2",
  "null,null",
  "1]",
  '"\\u12"',
  '"\\x"',
];

test("JSON texts read and written back are JSON.stringify(JSON.parse(text))", (t) => {
  const r = randomFor(3);
  const texts = [...jsonTable, ...r.times(15000, () => jsonText(r))];
  checkBothCores(
    t,
    "JSON texts",
    3,
    texts.map((text) => ({ text, expected: v8Answer(text) })),
  );
});

// Objects whose keys include array indices ("0", "7", "4294967294"): V8 lists
// those keys first in ascending order, then the others in the order read.
test("keys that are array indices come in V8's order", (t) => {
  const r = randomFor(4);
  const keys = [...["0", "1", "2", "7", "10", "4294967294"].map((k) => `"${k}"`), ...keyPool];
  const texts = r.times(2000, () => {
    const fields = r.times(
      r.between(2, 6),
      () => `${r.pick(keys)}:${r.pick(["1", "null", '"x"', "[]", "{}"])}`,
    );
    return `{${fields.join(",")}}`;
  });
  checkBothCores(
    t,
    "objects with index keys",
    4,
    texts.map((text) => ({ text, expected: v8Answer(text) })),
  );
});
