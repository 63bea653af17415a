// A room's specialty items: the ones it has a figure for, the ones just
// added, and "+ Add specialty item…", grouped by section.
import { html } from "../../vendor/lit-html.js";
import { roomInput, inputGrid } from "./room_input.js";

// Items picked from the list but not typed in yet, per job and room; kept
// only while the page is open, since an item without a figure is nothing.
const added = new Map();
const addedTo = (job, i) => added.get(`${job.id}.${i}`) ?? new Set();

// A room removed or copied moves the rooms after it: their picks go.
export function forgetAdded(job) {
  for (const key of [...added.keys()]) if (key.startsWith(`${job.id}.`)) added.delete(key);
}

const hasFigure = (v) => v !== "" && v != null && v !== 0 && v !== "N";

export function specialtyBox({ app, job, bind, d, i, inputs }) {
  const room = job.rooms[i];
  const byKey = new Map(inputs.map((r) => [r.key, r]));
  const picked = addedTo(job, i);
  const showing = (key) => hasFigure(room[key]) || picked.has(key);
  const sections = d.specSections
    .map((s) => ({ section: s.section, keys: s.inputs.filter((k) => byKey.has(k) && !showing(k)) }))
    .filter((s) => s.keys.length);
  const add = (e) => {
    const key = e.target.value;
    e.target.value = "";
    if (!key) return;
    added.set(`${job.id}.${i}`, new Set([...picked, key]));
    app.redraw();
    requestAnimationFrame(() =>
      document
        .querySelector(
          `[data-room="${i}"] [data-spec="${key}"] input, [data-room="${i}"] [data-spec="${key}"] button`,
        )
        ?.focus(),
    );
  };
  const shown = inputs.filter((r) => showing(r.key));
  return html`<div class="specialty">
    <h3>${d.specLabel}</h3>
    ${inputGrid(shown.map((r) => html`<div data-spec=${r.key}>${roomInput(bind, job, i, r)}</div>`))}
    ${
      sections.length
        ? html`<select class="add-spec" aria-label="Add a specialty item" @change=${add}>
            <option value="">+ Add specialty item…</option>
            ${sections.map(
              (s) =>
                html`<optgroup label=${s.section}>
                  ${s.keys.map((k) => html`<option value=${k}>${byKey.get(k).label}</option>`)}
                </optgroup>`,
            )}
          </select>`
        : ""
    }
  </div>`;
}
