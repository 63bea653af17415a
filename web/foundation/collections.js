// The three collections the shell owns in memory (jobs, projects, settings)
// and the file index, each saved whole through the store after a change.
import { QVStore } from "./qv_store.js";
import { store, SAVE_FAILED } from "./store.js";
import { toast } from "./notice.js";
import { Records } from "./records.js";
import { Product } from "./product.js";
import { JobJournal } from "./job_journal.js";
import { ListWriter } from "./list_writer.js";

export const KEYS = Product.storageKeys();
const JOB_SAVE_DELAY_MS = 250;
let jobSaveTimer = 0;
const UNREADABLE_JOBS = "Your saved jobs could not be read. A copy was kept; a backup can bring them back.";

// The job ids this window last read or wrote, and the ids of jobs deleted on
// this device, kept beside the list: together they tell a job another window
// deleted from one it has not seen yet.
let knownIds = [];
let deletedIds = [];
// Whether `deletedIds` is what the core's rule gave for the list as last
// written: with the same ids written again the rule gives it back unchanged.
let deletedSettled = false;
// Set when an unreadable job list could not be copied aside: it is then
// never written over.
let jobsHeld = false;

// Each job's JSON text, kept while the job keeps its `updated` stamp (every
// edit stamps it), so a save writes afresh only the jobs that changed.
const jobTexts = new WeakMap();

// Each place in the list (a job's id, and which occurrence of that id it is)
// and the text last handed to storage for it; the changed places of a save
// are the ones the journal takes.
let listed = new Map();
let saves = 0;

function placesOf(jobs) {
  const seen = new Map();
  return jobs.map((job) => {
    const n = seen.get(job.id) ?? 0;
    seen.set(job.id, n + 1);
    return `${job.id}\u0000${n}`;
  });
}

function jobText(job) {
  const kept = jobTexts.get(job);
  if (kept && kept.updated === job.updated) return kept.text;
  const text = JSON.stringify(job);
  jobTexts.set(job, { updated: job.updated, text });
  return text;
}

// A saved job list that is not a list is not read as an empty one: it is
// kept under a key of its own (the first free one), so that a backup or a
// later version can bring its jobs back, and the user is told once.
function keepUnreadable(text) {
  for (let n = 1; ; n++) {
    const key = n === 1 ? KEYS.jobsUnreadable : `${KEYS.jobsUnreadable}.${n}`;
    const kept = QVStore.get(key);
    if (kept === text) return;
    if (kept !== null && kept !== "") continue;
    jobsHeld = !QVStore.set(key, text);
    toast(UNREADABLE_JOBS);
    return;
  }
}

// The saved list is parsed once, here; the core reads the same text, hands
// back completed only the jobs that need it, and keeps the list for the
// library. A job saved complete keeps its saved text for the next save.
// Null when the text is not a list.
function readJobs(text) {
  let saved = [];
  try {
    saved = text ? JSON.parse(text) : [];
  } catch {
    return null;
  }
  if (!Array.isArray(saved)) return null;
  return Records.readJobsText(text || "[]").entries.map(([index, start, end]) => {
    if (typeof start === "object") return start;
    const job = saved[index];
    jobTexts.set(job, { updated: job.updated, text: text.slice(start, end) });
    return job;
  });
}

const idsOf = (jobs) => jobs.map((job) => job.id);
const sameIds = (a, b) => a.length === b.length && a.every((id, i) => id === b[i]);
const stampsOf = (jobs) => jobs.map((job) => [job.id, job.updated]);

// The journals left by pages that closed before their list landed, merged
// over the saved list job by job: the later `updated` wins, a deleted job
// stays deleted.
function mergeJournals(jobs, journals, deleted) {
  let merged = jobs;
  for (const journal of journals) {
    const take = Records.mergeJobLists(stampsOf(journal), stampsOf(merged), deleted).take;
    const base = merged;
    merged = take.map(([side, index]) => (side === "mine" ? journal[index] : base[index]));
  }
  return merged;
}

// The list goes to the worker while the journal holds what changed; a
// journal that doesn't fit, or a list still moving into the database, is
// written whole by the page, as before.
function writeJobs(jobs) {
  const places = placesOf(jobs);
  const texts = jobs.map(jobText);
  const changed = [];
  for (let i = 0; i < places.length; i++) if (listed.get(places[i]) !== texts[i]) changed.push(i);
  const save = ++saves;
  const handed =
    ListWriter.available &&
    QVStore.settled(KEYS.jobs) &&
    JobJournal.record(save, places, texts, changed) &&
    QVStore.setLater(
      KEYS.jobs,
      () => "[" + texts.join(",") + "]",
      () => ListWriter.write(KEYS.jobs, places, texts).then(() => JobJournal.landed(save)),
      texts.reduce((chars, text) => chars + text.length, 1 + Math.max(texts.length, 1)),
    );
  if (!handed && !store.setText(KEYS.jobs, () => "[" + texts.join(",") + "]")) return false;
  listed = new Map(places.map((place, i) => [place, texts[i]]));
  return true;
}

function readDeleted(text) {
  try {
    const ids = JSON.parse(text ?? "[]");
    return Array.isArray(ids) ? ids : [];
  } catch {
    return [];
  }
}

export const Collections = {
  settings: null,
  jobs: [],
  projects: [],
  files: {},
  // Whether settings were saved on this device before this start.
  hadSettings: false,
  // Whether what was saved as the settings could not be read: it is kept as
  // it is, never written over by anything the start does by itself.
  settingsUnreadable: false,
  // Counts the saves of the settings: a record kept in the core stays good
  // while this and the settings object are unchanged.
  settingsSaves: 0,
  // The jobs as the core kept them when the list was read, by id.
  keptAtLoad: new Map(),

  // Reads everything saved, completed from the blank forms; a damaged item
  // reads as its empty form, so the application always starts.
  async load() {
    await QVStore.ready;
    const settings = store.get(KEYS.settings, null);
    this.hadSettings = settings !== null && typeof settings === "object" && !Array.isArray(settings);
    this.settingsUnreadable = !this.hadSettings && Boolean(QVStore.get(KEYS.settings));
    const read = Records.readAll({ settings, jobs: [], projects: store.get(KEYS.projects, []) });
    this.settings = read.settings;
    deletedIds = readDeleted(QVStore.get(KEYS.jobsDeleted));
    deletedSettled = false;
    // The journals are read before the list: the core keeps the list it
    // read last for the library.
    const journals = JobJournal.readAll().map(readJobs).filter(Boolean);
    const jobsText = QVStore.get(KEYS.jobs);
    const jobs = readJobs(jobsText);
    if (!jobs) keepUnreadable(jobsText);
    const saved = jobs ?? readJobs("[]");
    this.keptAtLoad = new Map(saved.map((job) => [job.id, { job, updated: job.updated }]));
    const places = placesOf(saved);
    listed = new Map(places.map((place, i) => [place, jobText(saved[i])]));
    this.jobs = journals.length ? mergeJournals(saved, journals, deletedIds) : saved;
    knownIds = idsOf(this.jobs);
    if (QVStore.settled(KEYS.jobs) && ListWriter.available) ListWriter.prime(places, saved.map(jobText));
    if (journals.length && !jobsHeld) this.saveJobsSoon();
    this.projects = read.projects;
    const files = store.get(KEYS.files, {});
    this.files = files && typeof files === "object" && !Array.isArray(files) ? files : {};
    if (read.settingsChanged && this.hadSettings) this.saveSettings();
  },

  // The deleted ids go first: a window that reads the new list already has
  // them.
  saveJobs() {
    clearTimeout(jobSaveTimer);
    jobSaveTimer = 0;
    if (jobsHeld) {
      toast(SAVE_FAILED);
      return false;
    }
    const ids = idsOf(this.jobs);
    if (!deletedSettled || !sameIds(ids, knownIds)) {
      const deleted = Records.deletedJobIds(deletedIds, knownIds, ids);
      if (sameIds(deleted, deletedIds)) deletedSettled = true;
      else if (store.set(KEYS.jobsDeleted, deleted)) {
        deletedIds = deleted;
        deletedSettled = true;
      }
    }
    if (!writeJobs(this.jobs)) return false;
    knownIds = ids;
    return true;
  },
  // A backup was written over the saved list: the journals of changes made
  // before it are not merged over it at the next start.
  listReplaced() {
    JobJournal.dropAll();
    listed = new Map();
  },
  // Writes a save still waiting for typing to pause.
  saveJobsNow() {
    if (jobSaveTimer) this.saveJobs();
  },

  // Another window saved: its job list is taken in job by job (the core's
  // merge decides which copy of each job stays), and written back when this
  // window held something the other lacked. Jobs this window keeps stay the
  // same objects, so the one being typed in is untouched. Whether the list
  // changed.
  takeSaved(key, text) {
    if (key === KEYS.jobsDeleted) {
      deletedIds = readDeleted(text);
      deletedSettled = false;
      return false;
    }
    if (key !== KEYS.jobs) return false;
    const theirs = readJobs(text ?? "[]");
    if (!theirs) return false;
    const merge = Records.mergeJobLists(stampsOf(this.jobs), stampsOf(theirs), deletedIds);
    const mine = this.jobs;
    this.jobs = merge.take.map(([side, index]) => (side === "mine" ? mine[index] : theirs[index]));
    // The core now keeps the other window's list for the library.
    this.keptAtLoad = new Map(theirs.map((job) => [job.id, { job, updated: job.updated }]));
    knownIds = idsOf(this.jobs);
    if (merge.changed) this.saveJobs();
    return true;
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
    this.settingsSaves++;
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

// The last keystrokes before the window closes or is hidden are written then,
// not lost with the timer.
addEventListener("pagehide", () => Collections.saveJobsNow());
document.addEventListener("visibilitychange", () => {
  if (document.visibilityState === "hidden") Collections.saveJobsNow();
});
