// Where a billing action's answer lands: the job it gives replaces the one
// on screen (a new object, stamped, so the save and the library see it), the
// settings it moved (the invoice counter, a saved default) are saved first,
// and its sentence is shown. A declined action changes nothing.
import { Collections } from "../foundation/collections.js";
import { Price } from "../pricing/price.js";
import { Billing } from "./billing.js";

// The moment and the job's project, as every billing call takes them.
export function billingEnv(job) {
  return Billing.env(Price.env(job).project);
}

// The settings the core keeps between calls: a screen state carries none.
export const keptSettings = () => Price.keptSettings();

function replaceJob(app, job) {
  const at = Collections.jobs.findIndex((j) => j.id === job.id);
  if (at >= 0) Collections.jobs[at] = job;
  else Collections.jobs.unshift(job);
  if (app.cur?.id === job.id) app.cur = job;
}

function takeSettings(app, settings) {
  if (!settings) return;
  Collections.settings = settings;
  app.saveSettings();
}

// A button's action: saved now and the step drawn again. Returns whether
// the action was taken.
export function applyAnswer(app, answer, { redraw = true } = {}) {
  if (answer.error) {
    app.toast(answer.error);
    return false;
  }
  takeSettings(app, answer.settings);
  if (answer.job) {
    answer.job.updated = new Date().toISOString();
    replaceJob(app, answer.job);
    Collections.saveJobs();
  }
  if (answer.notice) app.toast(answer.notice);
  if (redraw && app.cur) app.renderJob(app.step);
  return true;
}

// Typing: the answer's job replaces the one on screen as a keystroke in any
// field does (saved soon, the step drawn again once typing pauses).
export function typeAnswer(app, answer) {
  if (answer.error) {
    app.toast(answer.error);
    return;
  }
  takeSettings(app, answer.settings);
  app.setJob("", answer.job, (_, job) => replaceJob(app, job));
}

// A core call that may refuse: its sentence is shown and nothing changes.
export function attempt(app, call) {
  try {
    return call();
  } catch (e) {
    app.toast(e.message);
    return null;
  }
}
