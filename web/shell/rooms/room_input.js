// One per-room input of a room trade, drawn by its kind: a paint pick, a
// yes/no, a list, a length or a count.
import { html } from "../../vendor/lit-html.js";
import { Trades } from "../../pricing/trades.js";

// The paint picks, asked once per version of the job: every room's picks
// of one drawing read the same list.
let picks = { job: null, updated: null, choices: [] };
function paintChoices(job) {
  if (picks.job !== job || picks.updated !== job.updated) {
    picks = { job, updated: job.updated, choices: Trades.paintNames(job).choices };
  }
  return picks.choices;
}

export function roomInput(bind, job, i, input) {
  const path = `rooms.${i}.${input.key}`;
  const extra = { hint: input.hint, unit: input.unit };
  switch (input.kind) {
    case "pid":
      return bind(path, input.label, "select", { ...extra, options: paintChoices(job) });
    case "yn":
      return bind(path, input.label, "yn", extra);
    case "list":
      return bind(path, input.label, "select", {
        ...extra,
        options: [{ value: "", label: "—" }, ...(input.options ?? []).map((o) => ({ value: o, label: o }))],
      });
    case "len":
      return bind(path, input.label, "len", extra);
    default:
      return bind(path, input.label, "num", extra);
  }
}

export const inputGrid = (items) => (items.length ? html`<div class="grid">${items}</div>` : "");
