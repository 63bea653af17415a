// The WebAssembly core and its function table, as the browser layer sees it.
// Screens never compute a rule themselves: they call the core through the
// façades (Measure, Format, ...), each a thin wrapper made with Core.fn.
import createCore from "../core/qvcore.mjs";

const encoder = new TextEncoder();
const decoder = new TextDecoder();
let wasm = null;
let scratch = 0;
let scratchSize = 0;

// A call the core refused. The message is the core's sentence, for the
// screen; `code` is what a caller decides on: "not_found", "bad_input",
// "refused" or "internal" (app/foundation/refusal.h).
export class CoreError extends Error {
  constructor(code, message) {
    super(message);
    this.name = "CoreError";
    this.code = code;
  }
}

const notLoaded = () => new CoreError("internal", "The core is not loaded yet.");

// Loads the core once. Node hands in { wasmBinary }; a page lets it fetch.
export async function startCore(options = {}) {
  if (!wasm) wasm = await createCore(options);
  return Core;
}

function ensureScratch(bytes) {
  if (bytes <= scratchSize) return;
  if (scratch) wasm._qv_free(scratch);
  scratchSize = Math.max(bytes, 2 * scratchSize, 4096);
  scratch = wasm._qv_alloc(scratchSize);
}

function resultText() {
  const at = wasm._qv_result_data();
  return decoder.decode(wasm.HEAPU8.subarray(at, at + wasm._qv_result_size()));
}

// The answer the core left: its JSON, or a refusal's code and sentence,
// which the core writes on two lines.
function answer(ok) {
  const text = resultText();
  if (ok) return { ok, text };
  const cut = text.indexOf("\n");
  return { ok, code: text.slice(0, cut), text: text.slice(cut + 1) };
}

const refusal = (r) => new CoreError(r.code, r.text);

// One call with arguments already written as JSON; the raw answer, for
// callers that compare texts (the parity check) or pass JSON straight on.
function callJson(index, argsJson) {
  if (!wasm) throw notLoaded();
  ensureScratch(argsJson.length * 3 + 1);
  const { written } = encoder.encodeInto(argsJson, wasm.HEAPU8.subarray(scratch, scratch + scratchSize));
  return answer(wasm._qv_call(index, scratch, written) === 1);
}

// Writes texts into the scratch memory one after another; their places.
function writeScratch(...texts) {
  const bytes = texts.map((t) => encoder.encode(t));
  ensureScratch(bytes.reduce((n, b) => n + b.length, 0));
  let at = scratch;
  return bytes.map((b) => {
    wasm.HEAPU8.set(b, at);
    at += b.length;
    return { at: at - b.length, length: b.length };
  });
}

// A record the core keeps between calls (see Core.keep); passed as an
// argument, the core uses its copy instead of reading the record again.
class KeptRecord {
  constructor(name) {
    this.name = name;
  }
}
const keptTexts = new Map();
const keptHandles = new Map();

// A call whose arguments may name kept records and whose answer may leave
// keys out (see Core.fn).
function callWith(index, args, leave) {
  if (!wasm) throw notLoaded();
  const names = args.map((a) => (a instanceof KeptRecord ? a.name : "")).join("\n");
  const plain = JSON.stringify(args.map((a) => (a instanceof KeptRecord ? null : a)));
  const [a, n, l] = writeScratch(plain, names, leave.join("\n"));
  return answer(wasm._qv_call_with(index, a.at, a.length, n.at, n.length, l.at, l.length) === 1);
}

function find(name) {
  if (!wasm) throw notLoaded();
  const bytes = encoder.encode(name);
  ensureScratch(bytes.length);
  wasm.HEAPU8.set(bytes, scratch);
  return wasm._qv_find(scratch, bytes.length);
}

// A call whose first argument is a long text, copied into the core as it is
// instead of being written as JSON and read back. Encoding straight into the
// core's memory is several times faster than encode() for megabytes of text;
// room for mostly single-byte text is tried first.
function textInCore(text) {
  let room = text.length + (text.length >> 3) + 16;
  for (;;) {
    const at = wasm._qv_alloc(room);
    const { read, written } = encoder.encodeInto(text, wasm.HEAPU8.subarray(at, at + room));
    if (read === text.length) return { at, written };
    wasm._qv_free(at);
    room = text.length * 3 + 1;
  }
}

function callText(index, text, rest) {
  if (!wasm) throw notLoaded();
  const args = encoder.encode(JSON.stringify(rest));
  const { at, written } = textInCore(text);
  try {
    ensureScratch(args.length);
    wasm.HEAPU8.set(args, scratch);
    return answer(wasm._qv_call_text(index, at, written, scratch, args.length) === 1);
  } finally {
    wasm._qv_free(at);
  }
}

export const Core = {
  // A JavaScript function for a core function: arguments in, value out. A
  // call the core refuses throws CoreError with the core's code and plain
  // sentence.
  // `leave` names keys of an object answer the caller does not read: the
  // core neither writes them nor does the browser read them.
  fn(name, { leave = [] } = {}) {
    let index = -1;
    return (...args) => {
      if (index < 0) {
        index = find(name);
        if (index < 0) throw refusal(answer(false));
      }
      const r =
        leave.length || args.some((a) => a instanceof KeptRecord)
          ? callWith(index, args, leave)
          : callJson(index, JSON.stringify(args));
      if (!r.ok) throw refusal(r);
      return JSON.parse(r.text);
    };
  },

  // Hands a large record that rarely changes (the settings) to the core to
  // keep under `name`, only when its text differs from what was kept, and
  // returns what a call passes in its place.
  keep(name, value) {
    if (!wasm) throw notLoaded();
    const text = JSON.stringify(value);
    if (keptTexts.get(name) !== text) {
      const [n, v] = writeScratch(name, text);
      if (wasm._qv_keep(n.at, n.length, v.at, v.length) !== 1) throw refusal(answer(false));
      keptTexts.set(name, text);
    }
    if (!keptHandles.has(name)) keptHandles.set(name, new KeptRecord(name));
    return keptHandles.get(name);
  },

  // The same for a function whose first argument is a long text.
  fnText(name) {
    let index = -1;
    return (text, ...rest) => {
      if (index < 0) {
        index = find(name);
        if (index < 0) throw refusal(answer(false));
      }
      const r = callText(index, String(text), rest);
      if (!r.ok) throw refusal(r);
      return JSON.parse(r.text);
    };
  },

  callJson(name, argsJson) {
    const index = find(name);
    if (index < 0) return answer(false);
    return callJson(index, argsJson);
  },

  names() {
    if (!wasm) throw notLoaded();
    wasm._qv_list();
    return resultText().split("\n").filter(Boolean);
  },
};
