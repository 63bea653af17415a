// The three collections the shell owns in memory (jobs, projects, settings)
// and the file index, each saved whole through the store after a change.
import { QVStore } from "./qv_store.js";
import { store } from "./store.js";
import { Records } from "./records.js";
import { Product } from "./product.js";

export const KEYS = Product.storageKeys();
const JOB_SAVE_DELAY_MS = 250;
let jobSaveTimer = 0;

export const Collections = {
  settings: null,
  jobs: [],
  projects: [],
  files: {},
  // Whether settings were saved on this device before this start.
  hadSettings: false,

  // Reads everything saved, completed from the blank forms; a damaged item
  // reads as its empty form, so the application always starts.
  async load() {
    await QVStore.ready;
    const settings = store.get(KEYS.settings, null);
    this.hadSettings = settings !== null && typeof settings === "object" && !Array.isArray(settings);
    const read = Records.readAll({
      settings,
      jobs: store.get(KEYS.jobs, []),
      projects: store.get(KEYS.projects, []),
    });
    this.settings = read.settings;
    this.jobs = read.jobs;
    this.projects = read.projects;
    const files = store.get(KEYS.files, {});
    this.files = files && typeof files === "object" && !Array.isArray(files) ? files : {};
    if (read.settingsChanged && this.hadSettings) this.saveSettings();
  },

  saveJobs() {
    clearTimeout(jobSaveTimer);
    jobSaveTimer = 0;
    return store.set(KEYS.jobs, this.jobs);
  },
  // The job list is written once typing pauses.
  saveJobsSoon() {
    clearTimeout(jobSaveTimer);
    jobSaveTimer = setTimeout(() => this.saveJobs(), JOB_SAVE_DELAY_MS);
  },
  saveProjects() {
    return store.set(KEYS.projects, this.projects);
  },
  saveSettings() {
    return store.set(KEYS.settings, this.settings);
  },
  saveFiles() {
    return store.set(KEYS.files, this.files);
  },

  async storageLine() {
    const info = await QVStore.info();
    return Records.storageLine({ jobs: this.jobs.length, projects: this.projects.length }, info);
  },
};
