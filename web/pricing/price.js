// The one entry point that prices a job, with the sold-price lock and the
// Price step's texts, from the core.
import { Core } from "../foundation/core.js";
import { Collections } from "../foundation/collections.js";
import { today } from "../foundation/clock.js";

// The settings handed to the core last, and the save they were at: every
// change of the settings is saved, so between saves of the same object the
// handle stays good without writing the record out to compare it.
let kept = { settings: null, saves: -1, handle: null };

export const Price = {
  // (job, settings, env) → the estimate with labor-only, one price and the lock applied
  estimate: Core.fn("Price.estimate"),
  laborOnly: Core.fn("Price.laborOnly"),
  onePrice: Core.fn("Price.onePrice"),
  optionsShown: Core.fn("Price.optionsShown"),
  soldOption: Core.fn("Price.soldOption"),
  hasInput: Core.fn("Price.hasInput"),
  cardPrice: Core.fn("Price.cardPrice"),
  taxOf: Core.fn("Price.taxOf"),
  // (share) → why the discount can't be offered, or ""
  discountRefusal: Core.fn("Price.discountRefusal"),
  lockSold: Core.fn("Price.lockSold"),
  setStatus: Core.fn("Price.setStatus"),
  useTodaysPrice: Core.fn("Price.useTodaysPrice"),
  lockAtStart: Core.fn("Price.lockAtStart"),
  step: Core.fn("Price.step"),
  // (job, settings, env) → { step, bar }: the step and the summary bar from one estimate
  stepState: Core.fn("Price.stepState"),

  // The settings as the core keeps them between calls: handed over again
  // only when they changed, so a keystroke doesn't carry them.
  keptSettings() {
    const settings = Collections.settings;
    if (kept.settings !== settings || kept.saves !== Collections.settingsSaves) {
      kept = { settings, saves: Collections.settingsSaves, handle: Core.keep("settings", settings) };
    }
    return kept.handle;
  },

  // What the core is told about a job's day and project: it reads no clock.
  env(job) {
    const project = job?.projectId
      ? (Collections.projects.find((p) => p.id === job.projectId) ?? null)
      : null;
    return { today: today(), project };
  },
};
