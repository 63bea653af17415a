// A settings tab's groups drawn from the core's description: a plain group
// as a grid of fields, a positional list as a table (a card per row on a
// phone). Every change goes through the core, which gives the new record or
// the sentence saying why the value can't be stored; a changed field shows
// its starting value and can go back to it, and so can a whole group.
import { html } from "../vendor/lit-html.js";
import { live } from "../vendor/directives/live.js";
import { Collections } from "../foundation/collections.js";
import { CoreError } from "../foundation/core.js";
import { Format } from "../foundation/format.js";
import { field } from "./fields.js";
import { askText } from "./dialogs.js";
import { SettingsForm } from "./settings_form.js";
import { LeadNotify } from "../customer/leads/lead_notify.js";

// The marks a money or share box already shows need no unit beside them.
const MARKED = { money: "$", pct: "%" };
const CREW_RATES = "labor.crewRates.";

// The core's answer becomes the settings; a refusal it gives anyway (the
// box had already been checked) is said and changes nothing.
function apply(app, change, { redraw = false } = {}) {
  let next;
  try {
    next = change();
  } catch (e) {
    if (!(e instanceof CoreError)) throw e;
    app.toast(e.message);
    if (redraw) app.redraw();
    return false;
  }
  app.setSettings(() => (Collections.settings = next), { redraw });
  return true;
}

// A label that names its own unit ("Base cost per job ($)", "Labor ×") gets
// no second one.
const unitOf = (kind, unit, label = "") =>
  unit && unit !== MARKED[kind] && !label.includes("(") && !label.endsWith(unit) ? unit : "";
const unitMark = (unit) => (unit ? html` <small class="unit" aria-hidden="true">${unit}</small>` : "");

// The starting value as the field's kind reads.
function startingText(f) {
  const v = f.shipped;
  if (v === null || v === undefined || v === "") return "blank";
  switch (f.kind) {
    case "money":
      return Number.isInteger(v) ? Format.money(v) : Format.moneyCents(v);
    case "pct":
      return Format.rate(v);
    case "num":
    case "perDay":
      return Format.number(v, 4);
    case "check":
      return v ? "On" : "Off";
    case "chips":
    case "select":
      return (f.options ?? []).find((o) => o.value === v)?.label ?? String(v);
    case "lines":
      return Array.isArray(v) && v.length ? v.join(" · ") : "none";
    default:
      return String(v);
  }
}

// A notification box turned on first asks the browser; it stays off when
// the browser says no, and the core's sentence says why.
async function checked(app, f, on) {
  const allowed = on && f.path === "grow.notify" ? await LeadNotify.allow() : { on };
  apply(app, () => SettingsForm.set(f.path, allowed.on), { redraw: true });
  if (allowed.notice) app.toast(allowed.notice);
}

function checkBox(app, f, label) {
  return html`<label class="check ${f.disabled ? "off" : ""}"
    ><input
      type="checkbox"
      .checked=${live(Boolean(f.value))}
      ?disabled=${f.disabled}
      @change=${(e) => checked(app, f, e.target.checked)}
    />
    <span
      >${label}${f.disabled && f.note ? html`<small class="field-note">${f.note}</small>` : ""}</span
    ></label
  >`;
}

// Whether secrets (the account key) are shown in the clear; only on asking.
let secretsShown = false;

// A secret is drawn as dots until asked for, and is never offered to the
// browser's form filling.
function secretBox(app, f, label) {
  return html`<div class="field">
    <label class="field-main"
      ><span class="field-label">${label}</span
      ><input
        type=${secretsShown ? "text" : "password"}
        data-kind="secret"
        autocomplete="off"
        autocapitalize="off"
        spellcheck="false"
        .value=${live(f.value ?? "")}
        @input=${(e) => apply(app, () => SettingsForm.set(f.path, e.target.value))}
    /></label>
    <button
      type="button"
      class="link-btn"
      aria-pressed=${secretsShown ? "true" : "false"}
      @click=${() => {
        secretsShown = !secretsShown;
        app.redraw();
      }}
    >
      ${secretsShown ? "Hide" : "Show"}<span class="sr-only"> ${f.label}</span>
    </button>
    ${f.help ? html`<span class="field-note">${f.help}</span>` : ""}
  </div>`;
}

function box(app, f, label, inTable) {
  if (f.kind === "check") return checkBox(app, f, label);
  if (f.kind === "secret") return secretBox(app, f, label);
  const unit = unitOf(f.kind, f.unit, f.label);
  const choice = f.kind === "chips" || f.kind === "select";
  const onValue = (v) => {
    // A select hands back the option's text; the core stores the option's value.
    const value = f.kind === "select" ? (f.options.find((o) => String(o.value) === v)?.value ?? v) : v;
    apply(app, () => SettingsForm.set(f.path, value), { redraw: choice });
  };
  return field({
    key: `settings.${f.path}`,
    label: html`${label}${inTable ? "" : unitMark(unit)}`,
    kind: f.kind === "lines" ? "textarea" : f.kind === "perDay" ? "num" : f.kind,
    value: f.kind === "lines" && Array.isArray(f.value) ? f.value.join("\n") : f.value,
    options: f.options ?? [],
    placeholder: f.placeholder ?? "",
    company: f.path.startsWith("company."),
    hint: inTable ? "" : f.help,
    refuse: choice ? undefined : (v) => SettingsForm.check(f.path, v),
    onValue,
  });
}

// One field with its starting value and Reset when it was changed; the
// path lets search find it on the page.
function settingField(app, f, { label = f.label, inTable = false } = {}) {
  return html`<div class="setting ${f.changed ? "changed" : ""} kind-${f.kind}" data-path=${f.path}>
    ${box(app, f, label, inTable)}
    ${
      f.changed && f.shipped !== null && f.shipped !== undefined
        ? html`<div class="set-start">
            <span>Starting value: ${startingText(f)}</span>
            <button
              type="button"
              class="link-btn"
              aria-label="Reset ${f.label}"
              @click=${() => apply(app, () => SettingsForm.reset(f.path), { redraw: true })}
            >
              Reset
            </button>
          </div>`
        : ""
    }
  </div>`;
}

// Fields that can't be changed yet (a trade still to come) are named in one
// line under the others, so they don't crowd out the ones that can.
function plainGroup(app, g) {
  const open = g.fields.filter((f) => !f.disabled);
  const waiting = g.fields.filter((f) => f.disabled);
  return html`<div class="grid wide set-fields">${open.map((f) => settingField(app, f))}</div>
    ${
      waiting.length
        ? html`<p class="hint set-waiting">${waiting[0].note}: ${waiting.map((f) => f.label).join(", ")}.</p>`
        : ""
    }`;
}

const isCrewTable = (g) => g.rows.some((r) => r.fields.some((f) => f?.path.startsWith(CREW_RATES)));

function addCrew(app) {
  return askText("Name the crew as your jobs will pick it.", "Crew name", "Add crew", (name) => {
    let next;
    try {
      next = SettingsForm.addCrew(name);
    } catch (e) {
      if (!(e instanceof CoreError)) throw e;
      return e.message;
    }
    app.setSettings(() => (Collections.settings = next), { redraw: true });
    return "";
  });
}

async function removeCrew(app, name) {
  if (!(await app.ask(`Remove the crew "${name}" and its rate?`, "Remove"))) return;
  apply(app, () => SettingsForm.removeCrew(name), { redraw: true });
}

function columnHead(c) {
  return html`<th scope="col">${c.label}${unitMark(unitOf(c.kind, c.unit, c.label))}</th>`;
}

// A cell's column name, which a phone shows beside its box.
function cellLabel(c) {
  if (!c) return "";
  const unit = unitOf(c.kind, c.unit, c.label);
  return unit ? `${c.label} (${unit})` : c.label;
}

function tableGroup(app, g) {
  const crews = isCrewTable(g);
  return html`<table class="set-table" data-cols=${g.columns.length}>
      <thead>
        <tr>
          <th scope="col"><span class="sr-only">Line</span></th>
          ${g.columns.map(columnHead)}
          ${crews ? html`<th scope="col"><span class="sr-only">Remove</span></th>` : ""}
        </tr>
      </thead>
      <tbody>
        ${g.rows.map(
          (r) =>
            html`<tr>
              <th scope="row">${r.label}${r.note ? html`<small>${r.note}</small>` : ""}</th>
              ${r.fields.map(
                (f, i) =>
                  html`<td
                    data-label=${cellLabel(g.columns[i])}
                    data-kind=${g.columns[i]?.kind ?? ""}
                    data-col=${g.columns[i]?.key ?? ""}
                  >
                    ${
                      f
                        ? settingField(app, f, {
                            label: html`<span class="sr-only">${r.label}: </span>${f.label}`,
                            inTable: true,
                          })
                        : ""
                    }
                  </td>`,
              )}
              ${
                crews
                  ? html`<td class="set-row-end">
                      ${
                        r.fields[0] && r.fields[0].shipped === null
                          ? html`<button
                              type="button"
                              class="link-btn bad"
                              @click=${() => removeCrew(app, r.label)}
                            >
                              Remove<span class="sr-only"> ${r.label}</span>
                            </button>`
                          : ""
                      }
                    </td>`
                  : ""
              }
            </tr>`,
        )}
      </tbody>
    </table>
    ${crews ? html`<button type="button" class="btn ghost" @click=${() => addCrew(app)}>Add a crew</button>` : ""}`;
}

async function resetGroup(app, tab, g) {
  const yes = await app.ask(`Put every setting of "${g.title}" back to its starting value?`, "Reset");
  if (yes) apply(app, () => SettingsForm.resetGroup(tab, g.key), { redraw: true });
}

// A group; `after` is what the screen draws under it (a computed line).
export function settingsGroup(app, tab, g, after = "") {
  return html`<section class="set-group" data-group=${g.key}>
    <div class="set-group-head">
      <h2 class="group">${g.title}</h2>
      <button
        type="button"
        class="btn ghost small"
        ?disabled=${!g.changed}
        @click=${() => resetGroup(app, tab, g)}
      >
        Reset this group
      </button>
    </div>
    ${g.help ? html`<p class="hint">${g.help}</p>` : ""}
    ${g.kind === "table" ? tableGroup(app, g) : plainGroup(app, g)} ${after}
  </section>`;
}
