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
const memory = new Map(); // key → text of a moved item
const pending = new Map(); // key → newest text not yet handed to the database
const inFlight = new Map(); // key → the one database write running
const fileCopies = new Map(); // file id → base64 bytes being written
let errorCallback = null;
let dbOpening = null;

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

function transact(mode, work) {
  return openDb().then(
    (db) =>
      new Promise((resolve, reject) => {
        const tx = db.transaction(DB_STORE, mode);
        const result = work(tx.objectStore(DB_STORE));
        tx.oncomplete = () => resolve(result);
        tx.onabort = tx.onerror = () => reject(tx.error ?? new Error("The database write was cancelled."));
      }),
  );
}

const dbPut = (key, text) => transact("readwrite", (s) => void s.put(text, key));
const dbDelete = (key) => transact("readwrite", (s) => void s.delete(key));
function dbGetAll(keys) {
  return transact("readonly", (s) => {
    const values = new Map();
    for (const key of keys) {
      const request = s.get(key);
      request.onsuccess = () => values.set(key, request.result);
    }
    return values;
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

function reportError(error) {
  if (errorCallback) {
    try {
      errorCallback(error);
    } catch (e) {
      console.error(e);
    }
  }
}

// A move is final once the list names the key; only then may the old copy
// go. The list is tiny, but the storage may be full: in that case the old
// copy makes the room, and comes back if even that fails.
function finishMove(key) {
  moving.delete(key);
  const list = JSON.stringify([...moved]);
  try {
    localStorage.setItem(MOVE_LIST, list);
    localRemove(key);
    return;
  } catch {
    // Full: free the old copy's room and try once more.
  }
  const old = localGet(key);
  localRemove(key);
  try {
    localStorage.setItem(MOVE_LIST, list);
  } catch (e) {
    if (old !== null) localStorage.setItem(key, old);
    reportError(e);
  }
}

// One write in flight per key, always of the newest text: many saves in a
// short time give at most the running write and one more.
function startWrite(key) {
  if (inFlight.has(key)) return inFlight.get(key);
  if (!pending.has(key)) return Promise.resolve();
  const text = pending.get(key);
  pending.delete(key);
  const write = dbPut(key, text).then(
    () => {
      inFlight.delete(key);
      if (moving.has(key)) finishMove(key);
      if (pending.has(key)) return startWrite(key);
    },
    (error) => {
      inFlight.delete(key);
      reportError(error);
      if (pending.has(key)) startWrite(key);
      throw error;
    },
  );
  inFlight.set(key, write);
  write.catch(() => {});
  return write;
}

function writeAllPending() {
  for (const key of [...pending.keys()]) startWrite(key);
}

async function load() {
  let list = [];
  try {
    const saved = JSON.parse(localGet(MOVE_LIST) ?? "[]");
    if (Array.isArray(saved)) list = [...new Set(saved.filter((k) => typeof k === "string"))];
  } catch {
    list = [];
  }
  if (list.length === 0 || !hasDb) return;
  try {
    const values = await dbGetAll(list);
    const kept = [];
    for (const key of list) {
      const text = values.get(key);
      if (typeof text !== "string") continue; // never written: the key-value copy is still the valid one
      memory.set(key, text);
      moved.add(key);
      kept.push(key);
      localRemove(key); // left behind by a move interrupted after its write
    }
    if (kept.length !== list.length) localStorage.setItem(MOVE_LIST, JSON.stringify(kept));
  } catch (e) {
    // Without a readable database every key is read from the key-value storage.
    moved.clear();
    memory.clear();
    console.error(e);
  }
}

export const QVStore = {
  get(key) {
    if (moved.has(key)) return memory.has(key) ? memory.get(key) : null;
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

  remove(key) {
    memory.delete(key);
    localRemove(key);
    if (moved.has(key)) {
      pending.set(key, "");
      startWrite(key);
    }
  },

  onError(callback) {
    errorCallback = callback;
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
    for (const text of memory.values()) idbChars += text.length;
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
      reportError(e);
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

addEventListener("pagehide", writeAllPending);
document.addEventListener("visibilitychange", () => {
  if (document.visibilityState === "hidden") writeAllPending();
});

QVStore.ready.then(() => {
  if (!globalThis.QV_NO_AUTOSTART) globalThis.App?.start();
});
