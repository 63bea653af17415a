// The search over every setting: results under the box as it is typed (the
// core finds them); choosing one opens its tab and brings the field into
// view, focused and marked for a moment. Escape clears the box.
import { html, render } from "../vendor/lit-html.js";
import { live } from "../vendor/directives/live.js";
import { Live } from "./live.js";
import { SettingsForm } from "./settings_form.js";

const MARKED_MS = 2000;

// The words typed, kept across the screen's redraws.
let query = "";

// Brings a setting (by its path) or a group (by its key) into view and marks
// it; a field is focused as well.
export function reveal({ path, group }) {
  const el = path
    ? document.querySelector(`[data-path="${CSS.escape(path)}"]`)
    : document.querySelector(`[data-group="${CSS.escape(group)}"]`);
  if (!el) return;
  el.scrollIntoView({ block: "center" });
  if (path) el.querySelector("input, select, textarea, button")?.focus({ preventScroll: true });
  el.classList.add("set-marked");
  setTimeout(() => el.classList.remove("set-marked"), MARKED_MS);
}

// Opens a tab and shows a setting or group on it.
export function openSetting(app, tab, target) {
  app.go(`settings/${tab}`, { replace: app.screen === "settings" && app.tab === tab });
  reveal(target);
}

function choose(app, r) {
  query = "";
  openSetting(app, r.tab, { path: r.path });
}

function results(app) {
  if (!query.trim()) return "";
  const found = SettingsForm.search(query);
  if (!found.length) return html`<p class="hint set-none">No setting matches “${query.trim()}”.</p>`;
  return html`<ul class="set-results" aria-label="Settings found">
    ${found.map(
      (r) =>
        html`<li>
          <button type="button" class="set-result" data-result=${r.path} @click=${() => choose(app, r)}>
            <strong>${r.label}</strong>
            <small>${r.tabLabel} · ${r.groupTitle}</small>
            ${r.snippet ? html`<span>${r.snippet}</span>` : ""}
          </button>
        </li>`,
    )}
  </ul>`;
}

export function settingsSearch(app) {
  const show = (input) => render(results(app), input.closest(".set-search").querySelector(".set-found"));
  return html`<div class="set-search" role="search">
    <label class="field-main"
      ><span class="field-label">Find a setting</span>
      <input
        type="search"
        autocomplete="off"
        placeholder="Tax, crew rate, deposit…"
        .value=${live(query)}
        @input=${(e) => {
          query = e.target.value;
          show(e.target);
        }}
        @keydown=${(e) => {
          if (e.key !== "Escape") return;
          e.preventDefault();
          query = "";
          e.target.value = "";
          show(e.target);
        }}
    /></label>
    ${Live.div("set-found", () => results(app))}
  </div>`;
}
