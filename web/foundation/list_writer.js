// The page's side of the job list's writer (list_writer_worker.js): the
// worker keeps each job's text by its place key, so a write hands over only
// the texts it lacks, and the page never copies the whole list into the
// database itself.
let worker = null;
let nextSeq = 1;
const sent = new Map(); // place key → the text the worker holds for it
const waiting = new Map(); // write number → { resolve, reject }
// Texts handed over a part at a time while the page is idle, this many
// characters to a part, so that no one hand-over holds up the page.
const PART_CHARS = 1 << 20;

function start() {
  if (worker) return worker;
  worker = new Worker(new URL("./list_writer_worker.js", import.meta.url));
  worker.onmessage = ({ data }) => {
    const w = waiting.get(data.seq);
    if (!w) return;
    waiting.delete(data.seq);
    if (data.landed) w.resolve();
    else w.reject(new Error(data.error));
  };
  // A worker that could not start or stopped answers no write: each waiting
  // write is a failed one, and the next write starts a new worker with
  // every text.
  worker.onerror = (event) => {
    event.preventDefault?.();
    const error = new Error(event.message || "The list writer stopped.");
    for (const w of waiting.values()) w.reject(error);
    waiting.clear();
    sent.clear();
    worker.terminate();
    worker = null;
  };
  return worker;
}

function unsent(places, texts) {
  const out = [];
  for (let i = 0; i < places.length; i++) {
    if (sent.get(places[i]) !== texts[i]) out.push([places[i], texts[i]]);
  }
  return out;
}

export const ListWriter = {
  available: typeof Worker === "function",

  // Hands the worker the texts of a list it will write, a part per task.
  prime(places, texts) {
    const all = unsent(places, texts);
    const next = (from) => {
      let to = from;
      for (let chars = 0; to < all.length && chars < PART_CHARS; to++) chars += all[to][1].length;
      const part = all
        .slice(from, to)
        .filter(([place, text]) => !sent.has(place) || sent.get(place) === text);
      for (const [place, text] of part) sent.set(place, text);
      if (part.length) start().postMessage({ texts: part });
      if (to < all.length) setTimeout(() => next(to), 0);
    };
    if (all.length) setTimeout(() => next(0), 0);
  },

  // Writes the list of these jobs under `key`; the promise settles once the
  // write has landed or failed.
  write(key, places, texts) {
    const handOver = unsent(places, texts);
    sent.clear();
    for (let i = 0; i < places.length; i++) sent.set(places[i], texts[i]);
    const seq = nextSeq++;
    return new Promise((resolve, reject) => {
      waiting.set(seq, { resolve, reject });
      start().postMessage({ texts: handOver, write: { seq, key, places } });
    });
  },
};
