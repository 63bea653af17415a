// Backup files: saving one, and importing one (chosen, or pasted as text in
// the hosted preview mode) all or nothing.
import { Core, CoreError } from "./core.js";
import { QVStore } from "./qv_store.js";
import { Collections, KEYS } from "./collections.js";
import { SAVE_FAILED, store } from "./store.js";
import { toast } from "./notice.js";
import { clock } from "./clock.js";
import { pickFile, saveFile } from "./download.js";

const file = Core.fn("Backup.file");
const selectionPlan = Core.fn("Backup.selectionPlan");
const selectionFile = Core.fn("Backup.selectionFile");
const jobDataFile = Core.fn("Backup.jobDataFile");
const check = Core.fn("Backup.check");
const merge = Core.fn("Backup.merge");
const importRefusal = Core.fn("Backup.importRefusal");

// What a failed import shows. A failure the core says is its own (out of
// memory, say) is told as the core tells it; any other, from reading the
// backup to writing it, gets the core's answer to a text that isn't a backup.
function failure(e) {
  if (e instanceof CoreError && e.code === "internal") return e.message;
  return check("").error;
}

async function bytesOf(ids) {
  const data = {};
  for (const id of ids) {
    const base64 = await QVStore.fileGet(id);
    if (typeof base64 === "string") data[id] = base64;
  }
  return data;
}

const asText = (record) => JSON.stringify(record, null, 1);

// Writes the merged records, or puts back every item as it was.
async function commit(merged) {
  const written = [];
  for (const [id, base64] of Object.entries(merged.fileData)) {
    if (!(await QVStore.filePut(id, base64))) {
      for (const done of written) await QVStore.fileDel(done);
      return SAVE_FAILED;
    }
    written.push(id);
  }
  const items = [
    [KEYS.files, merged.files],
    [KEYS.projects, merged.projects],
    [KEYS.settings, merged.settings],
    [KEYS.jobs, merged.jobs],
  ];
  if (Object.keys(merged.fileData).length) items.push([KEYS.blobs, merged.blobs]);
  const before = items.map(([key]) => [key, QVStore.get(key)]);
  const restore = async () => {
    for (const [key, text] of before) {
      try {
        if (text === null) QVStore.remove(key);
        else QVStore.set(key, text);
      } catch (e) {
        console.error(e);
      }
    }
    for (const id of written) await QVStore.fileDel(id);
  };
  try {
    for (const [key, value] of items) {
      if (!QVStore.set(key, JSON.stringify(value))) {
        await restore();
        return SAVE_FAILED;
      }
    }
  } catch (e) {
    await restore();
    return failure(e);
  }
  return null;
}

export const Backup = {
  file,
  selectionPlan,
  selectionFile,
  jobDataFile,
  check,
  merge,
  importRefusal,

  // The whole backup: every record, and the bytes of every indexed file here.
  async save() {
    const data = await bytesOf(Object.keys(Collections.files));
    const { name, file: record } = file(
      {
        settings: Collections.settings,
        jobs: Collections.jobs,
        projects: Collections.projects,
        files: Collections.files,
      },
      data,
      clock(),
    );
    await saveFile(name, asText(record));
    return name;
  },

  // The selected jobs and projects. selection: {jobs: [ids], projects: [ids]}.
  async saveSelection(selection) {
    const plan = selectionPlan(selection, Collections.jobs, Collections.projects);
    const data = await bytesOf(plan.fileIds);
    const { name, file: record } = selectionFile(plan, Collections.files, data, clock());
    await saveFile(name, asText(record));
    return name;
  },

  // Imports backup text. `ask` answers the settings question ({message, yes,
  // no} → true for yes). Nothing changes unless everything can be saved.
  async importText(text, ask) {
    let merged;
    try {
      const checked = check(String(text ?? ""));
      if (!checked.ok) {
        toast(checked.error);
        return { ok: false, error: checked.error };
      }
      const replace = checked.ask ? Boolean(await ask(checked.ask)) : false;
      merged = merge(
        String(text),
        {
          settings: Collections.settings,
          jobs: Collections.jobs,
          projects: Collections.projects,
          files: Collections.files,
          blobs: store.get(KEYS.blobs, null),
        },
        replace,
        clock(),
      );
    } catch (e) {
      merged = { ok: false, error: failure(e) };
    }
    if (!merged.ok) {
      toast(merged.error);
      return { ok: false, error: merged.error };
    }
    const failed = await commit(merged);
    if (failed) {
      toast(failed);
      return { ok: false, error: failed };
    }
    Collections.listReplaced();
    Collections.settings = merged.settings;
    Collections.jobs = merged.jobs;
    Collections.projects = merged.projects;
    Collections.files = merged.files;
    toast(merged.message);
    return { ok: true, added: merged.added, updated: merged.updated, message: merged.message };
  },

  // Import backup file: the user chooses it. A file too large to import is
  // refused by its size, before the window spends its memory reading it.
  async importFile(ask) {
    const chosen = await pickFile(".json,application/json");
    if (!chosen) return { ok: false, error: null };
    const refusal = importRefusal(chosen.size);
    if (refusal) {
      toast(refusal);
      return { ok: false, error: refusal };
    }
    let text;
    try {
      text = await chosen.text();
    } catch (e) {
      const error = failure(e);
      toast(error);
      return { ok: false, error };
    }
    return this.importText(text, ask);
  },
};
