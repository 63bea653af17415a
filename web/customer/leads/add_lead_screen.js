// "Add a lead": a pasted lead is read by the core into the form for a check,
// and "Add lead" makes its job, or opens the one it already made.
import { html } from "../../vendor/lit-html.js";
import { live } from "../../vendor/directives/live.js";
import { Collections } from "../../foundation/collections.js";
import { Price } from "../../pricing/price.js";
import { Leads } from "./leads.js";
import { openMade } from "./lead_jobs.js";

// What was pasted and read stays while the screen is redrawn or left.
const state = { pasted: "", form: {}, parsed: null };

function clear() {
  state.pasted = "";
  state.form = {};
  state.parsed = null;
}

function box(f) {
  const value = live(state.form[f.key] ?? "");
  const typed = (e) => (state.form[f.key] = e.target.value);
  const id = `lead-${f.key}`;
  let input;
  if (f.kind === "select") {
    input = html`<select id=${id} name=${f.key} .value=${value} @change=${typed}>
      ${f.options.map((o) => html`<option value=${o.value} ?selected=${o.value === state.form[f.key]}>${o.label}</option>`)}
    </select>`;
  } else if (f.kind === "textarea") {
    input = html`<textarea id=${id} name=${f.key} rows="4" .value=${value} @input=${typed}></textarea>`;
  } else {
    const type = f.kind === "number" ? "text" : f.kind;
    const mode = f.kind === "number" ? "decimal" : f.kind;
    input = html`<input
      id=${id}
      name=${f.key}
      type=${type}
      inputmode=${mode}
      .value=${value}
      @input=${typed}
    />`;
  }
  return html`<div class="field lead-${f.kind}">
    <label class="field-label" for=${id}>${f.label}</label>${input}
    ${f.hint ? html`<span class="field-note">${f.hint}</span>` : ""}
  </div>`;
}

// Text another app shared: a lead link in it opens as the link does, other
// text fills the form as a paste would, for a check before saving.
export function receiveShared(app, text) {
  const got = Leads.receiveShared(
    String(text ?? ""),
    Boolean(Collections.settings.setupDone),
    Price.keptSettings(),
    Leads.env(),
  );
  if (got.route) return app.go(got.route);
  if (got.error) return app.toast(got.error);
  state.pasted = got.paste;
  state.form = got.form;
  state.parsed = got.parsed;
  app.go("newlead");
  app.toast(got.notice);
}

export function addLeadScreen(app) {
  const screen = Leads.addLeadScreen(Price.keptSettings());
  const fill = () => {
    const read = Leads.fillIn(state.pasted, Price.keptSettings(), Leads.env());
    if (read.error) return app.toast(read.error);
    state.form = read.form;
    state.parsed = read.parsed;
    app.redraw();
    app.toast(read.notice);
  };
  const add = () => {
    const made = Leads.addLead(
      state.form,
      state.parsed ?? {},
      Collections.jobs,
      Price.keptSettings(),
      Leads.env(),
    );
    if (made.error) return app.toast(made.error);
    clear();
    openMade(app, made);
  };
  return html`<section class="card add-lead">
    <h1>${screen.title}</h1>
    <div class="field">
      <label class="field-label" for="lead-paste">${screen.paste}</label>
      <textarea
        id="lead-paste"
        rows="6"
        .value=${live(state.pasted)}
        @input=${(e) => (state.pasted = e.target.value)}
      ></textarea>
    </div>
    <div class="row"><button class="btn fill-in" @click=${fill}>${screen.fillIn}</button></div>
    <div class="lead-form">${screen.fields.map(box)}</div>
    <div class="row lead-actions">
      <button class="btn ghost" @click=${() => (clear(), app.redraw())}>${screen.clear}</button>
      <button class="btn primary add" @click=${add}>${screen.add}</button>
    </div>
    <p class="hint"><a href="#/leadsources">${screen.sources}</a></p>
  </section>`;
}
