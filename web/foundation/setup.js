// The setup file: saving one, loading one by hand or handed over by a
// platform shell, and the one served beside the host, read at start.
import { Core } from "./core.js";
import { Collections } from "./collections.js";
import { toast } from "./notice.js";
import { clock } from "./clock.js";
import { pickTextFile, saveFile } from "./download.js";

const file = Core.fn("Setup.file");
const load = Core.fn("Setup.load");
const atStart = Core.fn("Setup.atStart");

export const Setup = {
  file,
  load,
  atStart,

  async save() {
    const { name, file: record } = file(Collections.settings, clock());
    await saveFile(name, JSON.stringify(record, null, 1));
    return name;
  },

  loadText(text) {
    const result = load(String(text ?? ""), Collections.settings);
    if (!result.ok) {
      toast(result.error);
      return false;
    }
    Collections.settings = result.settings;
    Collections.saveSettings();
    toast(result.message);
    return true;
  },

  async loadFile() {
    const text = await pickTextFile();
    return text === null ? false : this.loadText(text);
  },

  // Silent on any failure: without a file the set-up wizard simply runs.
  async readAtStart() {
    if (globalThis.QV_PREVIEW) return false;
    try {
      const response = await fetch("setup.json", { cache: "no-store" });
      if (!response.ok) return false;
      const settings = atStart(await response.text(), Collections.settings, Collections.hadSettings);
      if (!settings) return false;
      Collections.settings = settings;
      Collections.saveSettings();
      return true;
    } catch {
      return false;
    }
  },
};
