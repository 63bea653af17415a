// The Price step: how the job is priced, the sold-price note, the options,
// checks, schedule, cost breakdown and scope lines. Every text and number
// comes from the core's Price.step; this module only draws and writes.
import { html } from "../vendor/lit-html.js";
import { Collections } from "../foundation/collections.js";
import { Price } from "../pricing/price.js";
import { field, setAt } from "./fields.js";
import { SettingsForm } from "./settings_form.js";
import { openSetting } from "./settings_search.js";

// Every answer on this step moves the options and the checks, so the step is
// drawn again at each keystroke rather than after typing pauses.
function write(app, path, value) {
  app.setJob(path, value, (j, v) => setAt(j, path, v), { redraw: true });
}

function chips(app, group) {
  return html`<div class="field" role="group" aria-label=${group.label}>
    <span class="field-label">${group.label}</span>
    <div class="chips">
      ${group.chips.map(
        (c) =>
          html`<button
            type="button"
            class="chip ${c.value === group.value ? "on" : ""}"
            aria-pressed=${c.value === group.value}
            @click=${() => write(app, group.path, c.value)}
          >
            ${c.label}
          </button>`,
      )}
    </div>
  </div>`;
}

async function useToday(app, lock) {
  if (!(await app.ask(lock.question, lock.confirm))) return;
  const i = Collections.jobs.indexOf(app.cur);
  const out = Price.useTodaysPrice(app.cur, Collections.settings, Price.env(app.cur));
  out.job.updated = new Date().toISOString();
  if (i >= 0) Collections.jobs[i] = out.job;
  app.cur = out.job;
  Collections.saveJobs();
  app.toast(out.notice);
  app.redraw();
}

const rows = (list) =>
  html`<dl class="price-rows">
    ${list.map(
      (r) =>
        html`<div>
          <dt>${r.label}</dt>
          <dd>${r.value}</dd>
        </div>`,
    )}
  </dl>`;

function optionCards(app, job, o) {
  return html`<section class="price-block">
    <h2>${o.title}</h2>
    <div class="price-options" data-count=${o.cards.length}>
      ${o.cards.map(
        (c) =>
          html`<article class="price-option ${c.recommended ? "recommended" : ""}">
            <header>
              <h3>${c.name}</h3>
              ${c.recommended ? html`<span class="tag">Recommended</span>` : ""}
            </header>
            <p class="price-big">${c.price}</p>
            ${rows(c.rows)}
          </article>`,
      )}
    </div>
    ${o.note ? html`<p class="hint">${o.note}</p>` : ""}
    <div class="price-discount">
      ${field({
        key: `${job.id}.discount`,
        label: o.discount.label,
        kind: "pct",
        value: o.discount.value,
        hint: o.discount.hint,
        refuse: Price.discountRefusal,
        onValue: (v) => write(app, "discount", v),
      })}
      <p class="hint">${o.never}</p>
    </div>
  </section>`;
}

function checks(c) {
  return html`<section class="price-block price-checks">
    <h2>${c.title} <span class="tag ${c.ready ? "ok" : "warn"}">${c.tag}</span></h2>
    <ul>
      ${c.rows.map(
        (r) =>
          html`<li data-status=${r.status}>
            <span class="status">${r.status}</span>
            <span class="what">${r.text}${r.fix ? html`<small>${r.fix}</small>` : ""}</span>
          </li>`,
      )}
    </ul>
  </section>`;
}

function scopeLines(app, job, l) {
  return html`<section class="price-block price-lines">
    <h2>${l.title}</h2>
    <div class="lines-table" role="table">
      <div class="line head" role="row">
        <span role="columnheader">Line</span><span role="columnheader">Quantity</span
        ><span role="columnheader">Hours</span><span role="columnheader">Labor</span
        ><span role="columnheader">Materials</span>
      </div>
      ${l.rows.map(
        (r) =>
          html`<div class="line" role="row">
            <span class="line-name" role="cell"
              >${r.name}${r.flag ? html` <small>${r.flag}</small>` : ""}</span
            >
            ${field({
              key: `${job.id}.overrides.${r.key}`,
              label: r.unit,
              kind: "num",
              value: r.value,
              placeholder: r.placeholder,
              onValue: (v) => write(app, `overrides.${r.key}`, v),
            })}
            <span role="cell"><small class="cap">Hours</small> ${r.hours}</span>
            <span role="cell"><small class="cap">Labor</small> ${r.labor}</span>
            <span role="cell"><small class="cap">Materials</small> ${r.materials}</span>
          </div>`,
      )}
    </div>
    <p class="hint">${l.note}</p>
  </section>`;
}

const SETTINGS_MARK = "Settings → ";

// The note naming a General settings group ("… in Settings → Your work &
// scopes you offer.") links to that group.
function settingsNote(app, note) {
  const at = note.indexOf(SETTINGS_MARK);
  if (at < 0) return note;
  const named = note.slice(at).replace(/\.$/, "");
  const title = named.slice(SETTINGS_MARK.length);
  const open = (e) => {
    e.preventDefault();
    const group = SettingsForm.describe("general").groups.find((g) => g.title === title);
    openSetting(app, "general", { group: group?.key ?? "" });
  };
  return html`${note.slice(0, at)}<a href="#/settings/general" @click=${open}>${named}</a>${note.slice(
      at + named.length,
    )}`;
}

export function priceStep(app, job) {
  // The live context of this draw already holds the step, priced once with
  // the summary bar.
  const v =
    app.live?.job === job && app.live.step
      ? app.live.step
      : Price.step(job, Price.keptSettings(), Price.env(job));
  if (!v.priced) {
    return html`<div class="empty-state">
      <h2>${v.title}</h2>
      <p>${v.text}</p>
      <a class="btn primary" href="#/job/${job.id}/${v.go.step}">${v.go.label}</a>
    </div>`;
  }
  const ch = v.choices;
  const tradeTab = SettingsForm.tabs().find((t) => t.key === job.trade);
  return html`
    <section class="price-block">
      <h2>${ch.title}</h2>
      ${ch.groups.map((g) => chips(app, g))} ${ch.laborNote ? html`<p class="note">${ch.laborNote}</p>` : ""}
      <p class="hint">${settingsNote(app, ch.settingsNote)}</p>
      ${tradeTab ? html`<p class="hint"><a href="#/settings/${tradeTab.key}">Settings → ${tradeTab.label}</a></p>` : ""}
    </section>
    ${
      v.lock
        ? html`<section class="price-block lock-note">
            <p><strong>${v.lock.text}</strong> ${v.lock.detail}</p>
            ${
              v.lock.button
                ? html`<button type="button" class="btn" @click=${() => useToday(app, v.lock)}>
                    ${v.lock.button}
                  </button>`
                : ""
            }
          </section>`
        : ""
    }
    ${optionCards(app, job, v.options)}
    <p class="hint guideline">${v.guideline} <a href="#/terms">Read the disclaimer</a></p>
    ${checks(v.checks)}
    <section class="price-block">
      <h2>${v.schedule.title}</h2>
      ${rows(v.schedule.rows)}
    </section>
    <section class="price-block">
      <h2>${v.breakdown.title}</h2>
      ${v.breakdown.basis ? html`<p class="hint">${v.breakdown.basis}</p>` : ""} ${rows(v.breakdown.rows)}
    </section>
    ${scopeLines(app, job, v.lines)}
  `;
}

// A job record changed by the core, laid over the one the shell holds so
// every reference to it (the open job, the list) sees the change.
function replaceWith(target, source) {
  for (const k of Object.keys(target)) if (!(k in source)) delete target[k];
  Object.assign(target, source);
}

// A status change sets or drops the sold-price lock with it.
export function changeStatus(job, status) {
  replaceWith(job, Price.setStatus(job, status, Collections.settings, Price.env(job)));
}

const STATUSES = ["Lead", "Estimate", "Sent", "Sold", "Done", "Lost"];

export function statusField(app, job) {
  return field({
    label: "Job status",
    kind: "select",
    value: job.status || "Estimate",
    options: STATUSES.map((s) => ({ value: s, label: s })),
    onValue: (status) => app.setJob("status", status, (j, s) => changeStatus(j, s)),
  });
}

// Once set-up is done, sold jobs saved without a lock get one.
export function lockSoldJobs() {
  const changed = Price.lockAtStart(Collections.jobs, Collections.settings, Price.env(null));
  if (!changed.length) return;
  // New objects, not edits in place: the save and the library tell changed
  // jobs by object and `updated`, and taking a lock leaves `updated` alone.
  const byId = new Map(changed.map((j) => [j.id, j]));
  Collections.jobs.forEach((job, i) => {
    if (byId.has(job.id)) Collections.jobs[i] = byId.get(job.id);
  });
  Collections.saveJobs();
}
