// Fields bound to a path in a record ("rooms.2.L"): each kind has its
// control, and what it stores comes from the core (numbers) or from Measure
// (lengths).
import { html, nothing } from "../vendor/lit-html.js";
import { live } from "../vendor/directives/live.js";
import { Shell } from "./shell_core.js";
import { Measure } from "../foundation/measure.js";
import { Live } from "./live.js";

export function getAt(record, path) {
  return String(path)
    .split(".")
    .reduce((o, k) => (o == null ? undefined : o[k]), record);
}

export function setAt(record, path, value) {
  const keys = String(path).split(".");
  let o = record;
  for (const k of keys.slice(0, -1)) {
    if (o[k] == null || typeof o[k] !== "object") o[k] = /^\d+$/.test(k) ? [] : {};
    o = o[k];
  }
  o[keys.at(-1)] = value;
}

// A number field is read as a length by its unit or by its label.
export function lengthUnit(unit, label = "") {
  if (unit === "ft" || unit === "LF") return "ft";
  if (unit === "in") return "in";
  if (/\((ft|LF)/.test(label)) return "ft";
  if (/\(in(?! 12)/.test(label)) return "in";
  return "";
}

function shown(kind, value) {
  if (value === "" || value == null) return "";
  if (kind === "pct" && typeof value === "number") return String(Math.round(value * 1e6) / 1e4);
  return String(value);
}

// Texts typed into a length field that the core can't read, by field key.
// The job stores an empty length for one, so the box would come back blank
// at the next draw; instead it keeps the text and its advice until the
// contractor corrects or clears it, as long as the length stored is still
// that empty one.
const unread = new Map();

function unreadText(key, value) {
  if (key === null || !unread.has(key)) return null;
  if (value === "" || value == null) return unread.get(key);
  unread.delete(key);
  return null;
}

// A stored length is shown as the contractor writes it (13' 6 1/2"), unless
// a text typed into the field is still waiting to be corrected.
function lengthShown(key, value, unit) {
  return unreadText(key, value) ?? Measure.lengthText(value, unit);
}

// What a length field understood ("= 12.5 ft") or why not, kept live so it
// follows each keystroke; read again only when the field's text changed.
function lengthNote(key, drawnText, unit) {
  let last = null;
  let note = "";
  return Live.span("field-note-slot", () => {
    const text =
      key !== null && typing.key === key
        ? typing.text
        : key !== null && unread.has(key)
          ? unread.get(key)
          : drawnText;
    if (text !== last) {
      last = text;
      const r = text === "" ? null : Measure.parseLength(text, unit);
      note = r ? html`<span class="field-note ${r.err ? "bad" : ""}">${r.err ?? r.shown ?? ""}</span>` : "";
    }
    return note;
  });
}

// Length fields take the full keyboard: the marks that make a length
// (' " - /) sit on its numbers page with the digits, and a decimal keypad
// has none of them.
const KEYPAD = {
  num: "decimal",
  money: "decimal",
  pct: "decimal",
  tel: "tel",
};
const TYPE = { date: "date", tel: "tel", email: "email" };
const MARKS = { pct: { side: "suffix", text: "%" }, money: { side: "prefix", text: "$" } };

// The text of the field being typed in, shown as typed: a redraw must not
// turn 12' 6" into 12.5 under the cursor. Boxes are drawn with `live`: a
// draw may bring back a value drawn earlier (a reset, a removed room) while
// the box still shows what was typed since, so the box itself is compared.
const typing = { key: null, text: "" };

// "Blank uses: …" under an empty field with a fallback. `fallback` is the
// text, or a function of the live context giving it (nothing once the field
// has a value), so typing elsewhere keeps it current.
function blankUses(fallback, value) {
  if (typeof fallback === "function") {
    return Live.span("field-note", (context) => {
      const text = fallback(context);
      return text ? `Blank uses: ${text}` : "";
    });
  }
  return value === "" || value == null ? html`<span class="field-note">Blank uses: ${fallback}</span>` : "";
}

// One field. `onValue(value)` gets what the field stores. `refuse(value)`,
// when given, says in one sentence why a value can't be stored, or gives
// "": a refused value is not handed on, so the stored one stays.
export function field({
  key = null,
  label,
  kind = "text",
  value,
  onValue,
  options = [],
  fallback,
  unit,
  hint,
  placeholder = "",
  company = false,
  refuse,
}) {
  const len = kind === "len" || kind === "lenin" ? (kind === "lenin" ? "in" : "ft") : lengthUnit(unit, label);
  const numeric = kind === "num" || kind === "money" || kind === "pct";
  if (len) kind = len === "in" ? "lenin" : "len";
  if (kind === "select") {
    return html`<div class="field">
      <label class="field-main"
        ><span class="field-label">${label}</span>
        <select @change=${(e) => onValue(e.target.value)}>
          ${options.map(
            (o) => html`<option value=${o.value} ?selected=${o.value === (value ?? "")}>${o.label}</option>`,
          )}
        </select></label
      >
      ${hint ? html`<span class="field-note">${hint}</span>` : ""}
    </div>`;
  }
  if (kind === "chips" || kind === "yn") {
    const list =
      kind === "yn"
        ? [
            { value: "Y", label: "Yes" },
            { value: "N", label: "No" },
          ]
        : options;
    const all = fallback !== undefined ? [...list, { value: "", label: "Default" }] : list;
    return html`<div class="field" role="group" aria-label=${label}>
      <span class="field-label">${label}</span>
      <div class="chips">
        ${all.map(
          (o) =>
            html`<button
              type="button"
              class="chip ${o.value === (value ?? "") ? "on" : ""}"
              aria-pressed=${o.value === (value ?? "")}
              @click=${() => onValue(o.value)}
            >
              ${o.label}
            </button>`,
        )}
      </div>
      ${fallback !== undefined ? blankUses(fallback, value) : ""}
      ${hint ? html`<span class="field-note">${hint}</span>` : ""}
    </div>`;
  }

  const onInput = (e) => {
    const typed = e.target.value;
    typing.key = key;
    typing.text = typed;
    if (len) {
      const r = Measure.parseLength(typed, len);
      if (key !== null && r.err) unread.set(key, typed);
      else unread.delete(key);
      onValue(r.err || typed.trim() === "" ? "" : r.v, typed);
    } else {
      const stored = numeric ? Shell.fieldValue(kind, typed) : typed;
      const refusal = refuse ? refuse(stored) : "";
      const note = e.target.closest(".field").querySelector(".field-refusal");
      if (note) note.textContent = refusal;
      e.target.setAttribute("aria-invalid", refusal ? "true" : "false");
      if (!refusal) onValue(stored, typed);
    }
  };
  const text =
    key !== null && typing.key === key
      ? typing.text
      : len
        ? lengthShown(key, value, len)
        : numeric
          ? shown(kind, value)
          : (value ?? "");
  // Drawn again while the box still holds a refused value, the field keeps
  // saying why.
  const refusal =
    refuse && key !== null && typing.key === key ? refuse(numeric ? Shell.fieldValue(kind, text) : text) : "";
  const blur = (e) => {
    if (typing.key === key) typing.key = null;
    // Leaving a refused value, the box shows again the value that stayed.
    if (refuse && e.target.getAttribute("aria-invalid") === "true") {
      e.target.value = numeric ? shown(kind, value) : (value ?? "");
      e.target.setAttribute("aria-invalid", "false");
    }
  };
  const control =
    kind === "textarea"
      ? html`<textarea .value=${live(text)} @input=${onInput} @blur=${blur}></textarea>`
      : html`<input
          type=${TYPE[kind] ?? "text"}
          inputmode=${KEYPAD[kind] ?? "text"}
          autocomplete=${company ? "on" : "off"}
          autocapitalize=${len ? "off" : nothing}
          autocorrect=${len ? "off" : nothing}
          spellcheck=${len ? "false" : nothing}
          data-kind=${kind}
          aria-invalid=${live(
            refusal || (len && text !== "" && Measure.parseLength(text, len).err) ? "true" : "false",
          )}
          placeholder=${placeholder}
          .value=${live(text)}
          @input=${onInput}
          @blur=${blur}
        />`;
  // A share is typed as a percentage and money in dollars: the box says so,
  // so 5 is not taken for $5 or 500 for dollars.
  const mark = MARKS[kind];
  const box = mark
    ? html`<span class="field-box ${mark.side}" data-mark=${mark.text}>${control}</span>`
    : control;
  // The notes sit outside the label, so the field's name is its label alone.
  return html`<div class="field">
    <label class="field-main"><span class="field-label">${label}</span>${box}</label>
    ${len ? lengthNote(key, text, len) : ""} ${fallback !== undefined ? blankUses(fallback, value) : ""}
    ${refuse ? html`<span class="field-note bad field-refusal" role="alert" .textContent=${live(refusal)}></span>` : ""}
    ${hint ? html`<span class="field-note">${hint}</span>` : ""}
  </div>`;
}

// Enter moves to the next editable field of the screen; on the last one it
// leaves the field.
export function enterMovesOn(root) {
  root.addEventListener("keydown", (e) => {
    if (e.key !== "Enter" || e.shiftKey || e.isComposing || e.target.closest("dialog")) return;
    if (!(e.target instanceof HTMLInputElement)) return;
    const all = [...root.querySelectorAll("input:not([type=checkbox]):not([disabled]), select, textarea")];
    const next = all[all.indexOf(e.target) + 1];
    e.preventDefault();
    if (!next) return e.target.blur();
    next.focus();
    if (next instanceof HTMLInputElement && next.type !== "date") next.select();
  });
}
