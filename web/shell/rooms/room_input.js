// One per-room input of a room trade, drawn by its kind: a paint pick, a
// yes/no, a list, a length or a count.
import { html } from "../../vendor/lit-html.js";

// The paint picks: a paint of the job's schedule, or none.
export function paintChoices(job) {
  return [
    { value: "", label: "Not painted" },
    ...(job.paints ?? []).map((_, n) => ({ value: `P${n + 1}`, label: `P${n + 1}` })),
  ];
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
