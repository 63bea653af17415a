// The job list's writer, off the page: it holds each job's saved text by its
// place key, assembles the whole list and puts it into the database, so the
// page never copies megabytes into a database write. The page sends only the
// texts the worker lacks; each write answers with its number once it has
// landed, or with the error that stopped it.
const DB_NAME = "quorvane";
const DB_VERSION = 1;
const DB_STORE = "kv";

const texts = new Map(); // place key → the job's JSON text
let opening = null;

function openDb() {
  if (!opening) {
    opening = new Promise((resolve, reject) => {
      const request = indexedDB.open(DB_NAME, DB_VERSION);
      request.onupgradeneeded = () => request.result.createObjectStore(DB_STORE);
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
    opening.catch(() => (opening = null));
  }
  return opening;
}

// Committed at once, as the page's own writes are: a transaction left to
// commit by itself is dropped when the page goes.
async function put(key, text) {
  const db = await openDb();
  await new Promise((resolve, reject) => {
    const tx = db.transaction(DB_STORE, "readwrite");
    tx.oncomplete = resolve;
    tx.onabort = tx.onerror = () => reject(tx.error ?? new Error("The database write was cancelled."));
    try {
      tx.objectStore(DB_STORE).put(text, key);
      tx.commit?.();
    } catch (e) {
      tx.abort();
      reject(e);
    }
  });
}

function assemble(places) {
  const parts = new Array(places.length);
  for (let i = 0; i < places.length; i++) {
    const text = texts.get(places[i]);
    if (text === undefined) throw new Error("A job's text never reached the list writer.");
    parts[i] = text;
  }
  return "[" + parts.join(",") + "]";
}

// { texts: [[place, text], ...] } only hands texts over; with `write` it also
// writes the list of `places` under `key` and forgets places no longer in it.
self.onmessage = async ({ data }) => {
  for (const [place, text] of data.texts ?? []) texts.set(place, text);
  if (!data.write) return;
  const { seq, key, places } = data.write;
  try {
    const text = assemble(places);
    const kept = new Set(places);
    for (const place of texts.keys()) if (!kept.has(place)) texts.delete(place);
    await put(key, text);
    self.postMessage({ seq, landed: true });
  } catch (e) {
    self.postMessage({ seq, landed: false, error: String(e?.message ?? e) });
  }
};
