// A length field: stores what Measure understood and shows its note or
// error under the field while the contractor types.
import { Measure } from "./measure.js";

export function lengthField({ label, unit = "ft", onValue = () => {} }) {
  const wrap = document.createElement("label");
  wrap.className = "field";
  const caption = document.createElement("span");
  caption.className = "field-label";
  caption.textContent = label;
  const input = document.createElement("input");
  input.type = "text";
  input.inputMode = "decimal";
  input.autocomplete = "off";
  input.spellcheck = false;
  const note = document.createElement("span");
  note.className = "field-note";
  note.setAttribute("aria-live", "polite");
  input.setAttribute("aria-describedby", (note.id = `note-${Math.random().toString(36).slice(2)}`));

  input.addEventListener("input", () => {
    const r = Measure.parseLength(input.value, unit);
    note.textContent = r.err ?? r.shown ?? "";
    input.setAttribute("aria-invalid", r.err ? "true" : "false");
    wrap.classList.toggle("invalid", Boolean(r.err));
    onValue(r.v);
  });
  wrap.append(caption, input, note);
  return wrap;
}
