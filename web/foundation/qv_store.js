// QVStore: the one layer through which the application reads and writes what
// it keeps on the device. Items live in the browser's key-value storage while
// they fit; an item whose save no longer fits moves to the indexed database
// for good. Reads stay synchronous: moved items are served from a memory copy
// loaded before the shell starts.
import { Product } from "./product.js";

const DB_NAME = "quorvane";
const DB_VERSION = 1;
const DB_STORE = "kv";
const FILE_PREFIX = "file:";
const MOVE_LIST = Product.storageKeys().moveList;

const hasDb = typeof indexedDB !== "undefined" && indexedDB !== null;
const moved = new Set(); // keys living in the database, in the order they moved
const moving = new Set(); // moved keys whose first database write has not completed
const listed = new Set(); // moved keys the stored move list names
const memory = new Map(); // key → text of a moved item, or the function that puts it together
const pending = new Map(); // key → newest text (or write) not yet handed to the database
const inFlight = new Map(); // key → the newest database write running
const fileCopies = new Map(); // file id → base64 bytes being written
const changeListeners = [];
let errorCallback = null;
let dbOpening = null;
// While the page is being hidden or closed, a write is started at once even
// behind a running one of the same key: the page may not live to see the
// running one end. The database runs them in the order they were started.
let leaving = false;

// Every window of the application on this device shares the store; each
// save is told to the others, so that a window's memory copy of a moved item
// and its collections follow what another window wrote.
const channel = typeof BroadcastChannel === "function" ? new BroadcastChannel("quorvane.store") : null;

function openDb() {
  if (!dbOpening) {
    dbOpening = new Promise((resolve, reject) => {
      const request = indexedDB.open(DB_NAME, DB_VERSION);
      request.onupgradeneeded = () => request.result.createObjectStore(DB_STORE);
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
    // A database that could not be opened is tried again on the next write.
    dbOpening.catch(() => (dbOpening = null));
  }
  return dbOpening;
}

// `work` gets the object store and `commit`, which it calls once it has made
// its last request: a transaction committed at once is kept even when the
// page closes right after, where one left to commit by itself is dropped.
function transact(mode, work) {
  return openDb().then(
    (db) =>
      new Promise((resolve, reject) => {
        const tx = db.transaction(DB_STORE, mode);
        const result = work(tx.objectStore(DB_STORE), () => tx.commit?.());
        tx.oncomplete = () => resolve(result);
        tx.onabort = tx.onerror = () => reject(tx.error ?? new Error("The database write was cancelled."));
      }),
  );
}

function readList(text) {
  try {
    const list = JSON.parse(text ?? "[]");
    return Array.isArray(list) ? list.filter((k) => typeof k === "string") : [];
  } catch {
    return [];
  }
}

// The move list is kept in the database itself, written in the same
// transaction as the first copy of a moving item: the list can then never
// name an item the database lacks, nor miss one whose key-value copy is
// already gone, and it can be written however full the key-value storage
// is. The key-value list is only a mirror, written when there is room.
function dbPut(key, text, listing) {
  return transact("readwrite", (s, commit) => {
    s.put(text, key);
    if (!listing) return commit();
    const request = s.get(MOVE_LIST);
    request.onsuccess = () => {
      const list = readList(request.result);
      if (!list.includes(key)) s.put(JSON.stringify([...list, key]), MOVE_LIST);
      commit();
    };
  });
}
const dbDelete = (key) =>
  transact("readwrite", (s, commit) => {
    s.delete(key);
    commit();
  });
// The move list and every item it or `more` names, in one read.
function dbReadMoved(more) {
  return transact("readonly", (s) => {
    const out = { list: [], values: new Map() };
    const read = (key) => {
      if (out.values.has(key)) return;
      out.values.set(key, undefined);
      const request = s.get(key);
      request.onsuccess = () => out.values.set(key, request.result);
    };
    const request = s.get(MOVE_LIST);
    request.onsuccess = () => {
      out.list = readList(request.result);
      for (const key of [...more, ...out.list]) read(key);
    };
    return out;
  });
}
function dbGet(key) {
  return transact("readonly", (s) => {
    const out = { value: undefined };
    const request = s.get(key);
    request.onsuccess = () => (out.value = request.result);
    return out;
  }).then((out) => out.value);
}

// A text put together later is put together once, when first asked for;
// its length is known before (the storage line asks for it after a save).
const lazyChars = new WeakMap(); // the function that puts a text together → its length
function memoryText(key) {
  let text = memory.get(key);
  if (typeof text === "function") {
    text = text();
    memory.set(key, text);
  }
  return text;
}

function localGet(key) {
  try {
    return localStorage.getItem(key);
  } catch {
    return null;
  }
}

function localRemove(key) {
  try {
    localStorage.removeItem(key);
  } catch {
    // Nothing to free when the storage itself is unavailable.
  }
}

function reportError(error, key) {
  if (errorCallback) {
    try {
      errorCallback(error, key);
    } catch (e) {
      console.error(e);
    }
  }
}

function mirrorList() {
  try {
    localStorage.setItem(MOVE_LIST, JSON.stringify([...listed]));
  } catch {
    // The database's own list is the one that counts.
  }
}

// The database now holds the item and the list naming it, so the old
// key-value copy can go, and its room makes space for the mirror.
function finishMove(key) {
  moving.delete(key);
  listed.add(key);
  localRemove(key);
  mirrorList();
}

// One write in flight per key, always of the newest text: many saves in a
// short time give at most the running write and one more.
function startWrite(key) {
  if (inFlight.has(key) && !leaving) return inFlight.get(key);
  if (!pending.has(key)) return inFlight.get(key) ?? Promise.resolve();
  const next = pending.get(key);
  pending.delete(key);
  const listing = moving.has(key);
  const write = (typeof next === "function" ? next() : dbPut(key, next, listing)).then(
    () => {
      if (inFlight.get(key) === write) inFlight.delete(key);
      if (listing && moving.has(key)) finishMove(key);
      if (memory.has(key)) tellOthers(key, undefined);
      if (pending.has(key)) return startWrite(key);
    },
    (error) => {
      if (inFlight.get(key) === write) inFlight.delete(key);
      reportError(error, key);
      if (pending.has(key)) startWrite(key);
      throw error;
    },
  );
  inFlight.set(key, write);
  write.catch(() => {});
  return write;
}

// A moved item is told once its write has landed, without its text: copying
// megabytes into the message would hold up the saving page, and the other
// windows read the text from the database instead.
function tellOthers(key, text) {
  try {
    channel?.postMessage(text === undefined ? { key, moved: true } : { key, text, moved: moved.has(key) });
  } catch {
    // A window alone has no one to tell.
  }
}

// The texts of a moved item told by another window are read in the order
// the saves were told.
const reading = new Map(); // key → the read of its newest text told
function heardFromOther(message) {
  const { key } = message;
  if (typeof key !== "string") return;
  if ("text" in message) return takeFromOther(message);
  const read = (reading.get(key) ?? Promise.resolve())
    .then(() => dbGet(key))
    .then(
      (text) => takeFromOther({ key, text: typeof text === "string" ? text : null, moved: true }),
      (e) => console.error(e),
    );
  reading.set(key, read);
}

// Another window saved `key`. A moved item's memory copy takes the text; a
// write of this window still running would land after the other window's,
// so the text is written once more behind it.
function takeFromOther({ key, text, moved: movedThere }) {
  if (typeof key !== "string" || (text !== null && typeof text !== "string")) return;
  if (moved.has(key) || movedThere) {
    if (!moved.has(key)) {
      moved.add(key);
      moving.add(key);
    }
    if (text === null) memory.delete(key);
    else memory.set(key, text);
    pending.delete(key);
    if (inFlight.has(key)) pending.set(key, text ?? "");
  }
  for (const listener of changeListeners) {
    try {
      listener(key, text);
    } catch (e) {
      console.error(e);
    }
  }
}
if (channel) channel.onmessage = (event) => heardFromOther(event.data ?? {});

function writeAllPending() {
  for (const key of [...pending.keys()]) startWrite(key);
}

async function load() {
  const mirrored = readList(localGet(MOVE_LIST));
  if (!hasDb) return;
  let read;
  try {
    read = await dbReadMoved(mirrored);
  } catch (e) {
    // Without a readable database every key is read from the key-value storage.
    console.error(e);
    return;
  }
  const list = [...new Set([...read.list, ...mirrored])];
  for (const key of list) {
    const text = read.values.get(key);
    if (typeof text !== "string") continue; // never written: the key-value copy is still the valid one
    memory.set(key, text);
    moved.add(key);
    listed.add(key);
    localRemove(key); // left behind by a move interrupted after its write
  }
  // Cleaning the lists is only tidying: a list that can't be rewritten
  // keeps naming keys that the next start drops again.
  const kept = JSON.stringify([...listed]);
  if (JSON.stringify(read.list) !== kept) {
    await transact("readwrite", (s) => void s.put(kept, MOVE_LIST)).catch((e) => console.error(e));
  }
  if (JSON.stringify(mirrored) !== kept && (listed.size > 0 || localGet(MOVE_LIST) !== null)) mirrorList();
}

export const QVStore = {
  get(key) {
    if (moved.has(key)) return memory.has(key) ? memoryText(key) : null;
    return localGet(key);
  },

  set(key, text) {
    text = String(text);
    if (moved.has(key)) {
      memory.set(key, text);
      pending.set(key, text);
      startWrite(key);
      return true;
    }
    try {
      localStorage.setItem(key, text);
      tellOthers(key, text);
      return true;
    } catch {
      if (!hasDb) return false;
    }
    // Full: from now on this key lives in the database. Until its first write
    // completes, the old key-value copy stays, so closing the app loses nothing.
    memory.set(key, text);
    pending.set(key, text);
    moved.add(key);
    moving.add(key);
    startWrite(key);
    return true;
  },

  // Whether `key` lives in the database with its move finished, so that a
  // write of it needs nothing but its own text.
  settled: (key) => moved.has(key) && !moving.has(key),

  // A save of a settled item whose text (`chars` long) is put together only
  // when asked for (`read`) and written by `write`, which returns the promise
  // of its landing. It keeps its place among the item's other writes: a
  // later save never lands before it.
  setLater(key, read, write, chars) {
    if (!QVStore.settled(key)) return false;
    lazyChars.set(read, chars);
    memory.set(key, read);
    pending.set(key, write);
    startWrite(key);
    return true;
  },

  remove(key) {
    memory.delete(key);
    localRemove(key);
    if (moved.has(key)) {
      pending.set(key, "");
      startWrite(key);
    }
    tellOthers(key, null);
  },

  // The callback gets the error and the key whose write failed.
  onError(callback) {
    errorCallback = callback;
  },

  // Called with the key and its new text (null when removed) whenever
  // another window of the application saves.
  onChange(callback) {
    changeListeners.push(callback);
  },

  async info() {
    let localChars = 0;
    try {
      for (let i = 0; i < localStorage.length; i++) {
        const key = localStorage.key(i);
        localChars += key.length + (localStorage.getItem(key)?.length ?? 0);
      }
    } catch {
      localChars = 0;
    }
    let idbChars = 0;
    for (const [key, text] of memory) idbChars += lazyChars.get(text) ?? memoryText(key).length;
    let used = 0;
    let quota = 0;
    try {
      const estimate = await navigator.storage.estimate();
      used = estimate.usage ?? 0;
      quota = estimate.quota ?? 0;
    } catch {
      // The browser gives no estimate.
    }
    return { moved: [...moved], localChars, idbChars, used, quota };
  },

  async flushAll() {
    while (pending.size > 0 || inFlight.size > 0) {
      writeAllPending();
      await Promise.allSettled([...inFlight.values()]);
    }
  },

  async fileGet(id) {
    if (fileCopies.has(id)) return fileCopies.get(id);
    if (!hasDb) return localGet(FILE_PREFIX + id);
    try {
      const text = await dbGet(FILE_PREFIX + id);
      return typeof text === "string" && text !== "" ? text : null;
    } catch {
      return null;
    }
  },

  async filePut(id, base64) {
    fileCopies.set(id, base64);
    if (!hasDb) {
      try {
        localStorage.setItem(FILE_PREFIX + id, base64);
        fileCopies.delete(id);
        return true;
      } catch {
        return false;
      }
    }
    try {
      await dbPut(FILE_PREFIX + id, base64);
    } catch (e) {
      reportError(e, FILE_PREFIX + id);
      return false;
    }
    if (fileCopies.get(id) === base64) fileCopies.delete(id);
    return true;
  },

  async fileDel(id) {
    fileCopies.delete(id);
    if (!hasDb) {
      localRemove(FILE_PREFIX + id);
      return;
    }
    try {
      await dbDelete(FILE_PREFIX + id);
    } catch {
      // A file that can't be deleted now is simply left behind.
    }
  },

  ready: load(),
};

// A platform shell may hand these over as soon as the page loads; the
// application shell replays them once it runs.
globalThis.__qvEarly ??= [];
globalThis.LoadSetupText = (text) => void globalThis.__qvEarly.push(["LoadSetupText", text]);
globalThis.ReceiveShared = (text) => void globalThis.__qvEarly.push(["ReceiveShared", text]);
globalThis.QVStore = QVStore;

function leave() {
  leaving = true;
  writeAllPending();
}
addEventListener("pagehide", leave);
addEventListener("pageshow", () => (leaving = false));
document.addEventListener("visibilitychange", () => {
  if (document.visibilityState === "hidden") leave();
  else leaving = false;
});

QVStore.ready.then(() => {
  if (!globalThis.QV_NO_AUTOSTART) globalThis.App?.start();
});
