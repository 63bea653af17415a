// The shell's store: records in and out of QVStore as JSON, and the one
// notice when the device refuses a save.
import { QVStore } from "./qv_store.js";
import { toast } from "./notice.js";
import { Product } from "./product.js";

export const SAVE_FAILED = "Couldn't save on this device. Save a backup file now (Sync & backup).";
const FILE_PREFIX = Product.storageKeys().filePrefix;

// A save that went on its way to the database and failed there is a refused
// save all the same. A file's bytes have a notice of their own.
QVStore.onError((error, key) => {
  console.error(error);
  if (!String(key).startsWith(FILE_PREFIX)) toast(SAVE_FAILED);
});

export const store = {
  get(key, fallback) {
    const text = QVStore.get(key);
    if (text === null || text === undefined || text === "") return fallback;
    try {
      return JSON.parse(text);
    } catch {
      return fallback;
    }
  },

  set(key, value) {
    return this.setText(key, () => JSON.stringify(value));
  },

  // The text comes from `write`, called here so that a failure to write it
  // reaches the user like a refused save.
  setText(key, write) {
    try {
      if (QVStore.set(key, write())) return true;
    } catch {
      // Shown below, like a refusal.
    }
    toast(SAVE_FAILED);
    return false;
  },
};
