// The shell's store: records in and out of QVStore as JSON, and the one
// notice when the device refuses a save.
import { QVStore } from "./qv_store.js";
import { toast } from "./notice.js";

export const SAVE_FAILED = "Couldn't save on this device. Save a backup file now (Sync & backup).";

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
