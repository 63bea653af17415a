// The file index and the bytes behind it: details from the core, bytes
// through QVStore under "file:" + id.
import { Core } from "./core.js";
import { QVStore } from "./qv_store.js";
import { Collections } from "./collections.js";
import { toast } from "./notice.js";

const describe = Core.fn("Files.describe");

export const Files = {
  details: Core.fn("Files.details"),
  describe,
  sum: Core.fn("Files.sum"),
  validId: Core.fn("Files.validId"),
  // Why a file of `size` bytes can't be added by hand, or "" when it can.
  addRefusal: Core.fn("Files.addRefusal"),

  // Keeps new bytes on this device and indexes them: the details, or null
  // (with the notice) when the device has no room for them.
  async keep(meta, base64) {
    const details = describe(meta, base64);
    if (!(await QVStore.filePut(details.id, base64))) {
      toast(`Couldn't keep "${meta.name ?? details.id}" on this device: storage is full.`);
      return null;
    }
    Collections.files[details.id] = details;
    Collections.saveFiles();
    return details;
  },
};
