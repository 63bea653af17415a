// The three collections the shell owns in memory (jobs, projects, settings)
// and the file index, each saved whole through the store after a change.
import { QVStore } from "./qv_store.js";
import { store } from "./store.js";
import { Records } from "./records.js";
import { Product } from "./product.js";

export const KEYS = Product.storageKeys();
const JOB_SAVE_DELAY_MS = 250;
let jobSaveTimer = 0;

// Each job's JSON text, kept while the job keeps its `updated` stamp (every
// edit stamps it), so a save writes afresh only the jobs that changed.
const jobTexts = new WeakMap();

function jobText(job) {
  const kept = jobTexts.get(job);
  if (kept && kept.updated === job.updated) return kept.text;
  const text = JSON.stringify(job);
  jobTexts.set(job, { updated: job.updated, text });
  return text;
}

// The saved list is parsed once, here; the core reads the same text, hands
// back completed only the jobs that need it, and keeps the list for the
// library. A job saved complete keeps its saved text for the next save.
function readJobs(text) {
  let saved = [];
  try {
    saved = text ? JSON.parse(text) : [];
  } catch {
    text = "";
  }
  return Records.readJobsText(text || "[]").entries.map(([index, start, end]) => {
    if (typeof start === "object") return start;
    const job = saved[index];
    jobTexts.set(job, { updated: job.updated, text: text.slice(start, end) });
    return job;
  });
}

export const Collections = {
  settings: null,
  jobs: [],
  projects: [],
  files: {},
  // Whether settings were saved on this device before this start.
  hadSettings: false,
  // The jobs as the core kept them when the list was read, by id.
  keptAtLoad: new Map(),

  // Reads everything saved, completed from the blank forms; a damaged item
  // reads as its empty form, so the application always starts.
  async load() {
    await QVStore.ready;
    const settings = store.get(KEYS.settings, null);
    this.hadSettings = settings !== null && typeof settings === "object" && !Array.isArray(settings);
    const read = Records.readAll({ settings, jobs: [], projects: store.get(KEYS.projects, []) });
    this.settings = read.settings;
    this.jobs = readJobs(QVStore.get(KEYS.jobs));
    this.keptAtLoad = new Map(this.jobs.map((job) => [job.id, { job, updated: job.updated }]));
    this.projects = read.projects;
    const files = store.get(KEYS.files, {});
    this.files = files && typeof files === "object" && !Array.isArray(files) ? files : {};
    if (read.settingsChanged && this.hadSettings) this.saveSettings();
  },

  saveJobs() {
    clearTimeout(jobSaveTimer);
    jobSaveTimer = 0;
    return store.setText(KEYS.jobs, () => "[" + this.jobs.map(jobText).join(",") + "]");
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
