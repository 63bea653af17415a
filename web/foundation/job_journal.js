// The jobs changed since the last job list that landed in the database,
// written at once into the key-value storage at every save: the list itself
// is written by a worker and may not land before the page closes, the
// journal always has. Each window keeps a journal of its own (two windows
// would write over each other's); at start every journal found is merged
// over the list, and each is removed once a list holding it has landed.
const PREFIX = "quorvane.jobs.journal.";

const entries = new Map(); // place key → { save, text }
const own = PREFIX + Date.now().toString(36) + Math.random().toString(36).slice(2, 8);
let foundAtStart = []; // [key, text] of the journals read at start, until a list lands

function writeOwn() {
  try {
    if (entries.size === 0) localStorage.removeItem(own);
    else localStorage.setItem(own, "[" + [...entries.values()].map((e) => e.text).join(",") + "]");
    return true;
  } catch {
    return false;
  }
}

export const JobJournal = {
  // The journals left by earlier pages, as job list texts.
  readAll() {
    const found = [];
    try {
      for (let i = 0; i < localStorage.length; i++) {
        const key = localStorage.key(i);
        if (key.startsWith(PREFIX)) found.push([key, localStorage.getItem(key)]);
      }
    } catch {
      return [];
    }
    foundAtStart = found;
    return found.map(([, text]) => text);
  },

  // Save number `save` writes these places' texts; the places no longer in
  // the list leave the journal. Whether the journal could be written.
  record(save, places, texts, changed) {
    const kept = new Set(places);
    for (const place of entries.keys()) if (!kept.has(place)) entries.delete(place);
    for (const i of changed) entries.set(places[i], { save, text: texts[i] });
    return writeOwn();
  },

  // The list was written whole by other means (a backup imported over it):
  // what the journals hold must not be merged over it at the next start.
  dropAll() {
    entries.clear();
    try {
      const keys = [];
      for (let i = 0; i < localStorage.length; i++) keys.push(localStorage.key(i));
      for (const key of keys) if (key.startsWith(PREFIX)) localStorage.removeItem(key);
    } catch {
      // Nothing to remove when the storage itself is unavailable.
    }
    foundAtStart = [];
  },

  // A list holding every save up to `save` has landed.
  landed(save) {
    for (const [place, e] of entries) if (e.save <= save) entries.delete(place);
    writeOwn();
    for (const [key, text] of foundAtStart) {
      try {
        // Another window still running may have written its journal since.
        if (localStorage.getItem(key) === text) localStorage.removeItem(key);
      } catch {
        // Read again at the next start, and merged to the same result.
      }
    }
    foundAtStart = [];
  },
};
