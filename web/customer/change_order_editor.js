// One change order in four sub-steps: what's changing, the work items,
// the pricing and the review with its status buttons and its document. An
// approved one is locked: the review alone.
import { html } from "../vendor/lit-html.js";
import { field } from "../shell/fields.js";
import { Billing } from "./billing.js";
import { applyAnswer, billingEnv, keptSettings, typeAnswer } from "./billing_apply.js";
import { billDocButtons, billDocView } from "./bill_docs.js";

// A box of the change order: "params.wage" is a pricing input, any other
// path a field of the change order itself.
function patchOf(path, value) {
  const [head, key] = path.split(".");
  return key ? { [head]: { [key]: value } } : { [head]: value };
}

function whatsChanging(ed, bind) {
  return html`${ed.whatsChanging.map(bind)}`;
}

function workItems(app, ed, co, edit) {
  const w = ed.work;
  const lines = co.lines ?? [];
  const setLine = (i, key, value) =>
    edit({ lines: lines.map((l, n) => (n === i ? { ...l, [key]: value } : l)) }, true);
  const addItem = (e) => {
    const item = w.catalog[e.target.value];
    e.target.value = "";
    if (item) add(item);
  };
  const add = (item) => {
    const cur = app.cur;
    applyAnswer(app, Billing.coAddLine(cur, keptSettings(), billingEnv(cur), ed.id, item));
    // The cursor goes to the new line's quantity (or description).
    const boxes = document.querySelectorAll(".co-line:last-child input");
    boxes[item ? 2 : 0]?.focus();
  };
  return html`
    <ol class="co-lines">
      ${lines.map(
        (l, i) =>
          html`<li class="co-line">
            ${w.lineFields.map((f) =>
              field({
                key: `${ed.id}.lines.${i}.${f.key}`,
                label: f.label,
                kind: f.kind,
                value: l[f.key],
                onValue: (v) => setLine(i, f.key, v),
              }),
            )}
            <button
              class="btn ghost icon-btn"
              aria-label="${w.removeLine} ${i + 1}"
              @click=${() => edit({ lines: lines.filter((_, n) => n !== i) })}
            >
              ✕
            </button>
          </li>`,
      )}
    </ol>
    <div class="row">
      <label class="field co-pick"
        ><span class="field-label">${w.pickLabel}</span>
        <select @change=${addItem}>
          <option value="">${w.pickPrompt}</option>
          ${w.catalog.map((c, i) => html`<option value=${i}>${c.label}</option>`)}
        </select></label
      >
      <button class="btn ghost" @click=${() => add(null)}>${w.customLine}</button>
    </div>
  `;
}

function priceBox(ed) {
  return html`<dl class="bill-lines co-price">
      ${ed.figures.map(
        (f) =>
          html`<div class="bill-line ${f.total ? "total" : ""}">
            <dt>${f.label}</dt>
            <dd>${f.value}</dd>
          </div>`,
      )}
    </dl>
    ${ed.notes.map((n) => html`<p class="hint">${n}</p>`)}
    ${ed.warnings.map((w) => html`<p class="bill-warning" role="alert">${w}</p>`)}`;
}

function breakdownBox(ed) {
  return html`<details class="co-breakdown" open>
    <summary>${ed.breakdown.title}</summary>
    <dl class="bill-lines">
      ${ed.breakdown.rows.map(
        (b) =>
          html`<div class="bill-line">
            <dt>${b.label}</dt>
            <dd>${b.value}</dd>
          </div>`,
      )}
    </dl>
  </details>`;
}

function pricing(app, ed, bind) {
  const p = ed.pricing;
  const cur = () => app.cur;
  return html`
    <div class="grid co-params">${p.fields.map(bind)}</div>
    <div class="row">
      <button
        class="btn ghost"
        @click=${() => applyAnswer(app, Billing.coResetParams(cur(), keptSettings(), billingEnv(cur()), ed.id))}
      >
        ${p.resetParams}
      </button>
      <button
        class="btn ghost"
        @click=${() => applyAnswer(app, Billing.coSaveDefaults(cur(), keptSettings(), billingEnv(cur()), ed.id))}
      >
        ${p.saveDefaults}
      </button>
    </div>
    ${priceBox(ed)} ${breakdownBox(ed)}
  `;
}

function review(app, ed, co, open, edit) {
  const act = (a) => {
    const job = app.cur;
    const env = billingEnv(job);
    if (a.action === "invoice")
      return applyAnswer(app, Billing.invoiceChangeOrders(job, keptSettings(), env, ed.id));
    if (a.action === "delete") {
      open.id = "";
      return applyAnswer(app, Billing.coDelete(job, env, ed.id));
    }
    if (a.action === "Draft") open.sub = 1;
    applyAnswer(app, Billing.coSetStatus(job, keptSettings(), env, ed.id, a.action));
  };
  return html`
    ${ed.lockedLines.map((l) => html`<p class="co-locked">${l}</p>`)}
    ${ed.signed ? html`<p class="hint">${ed.signed}</p>` : ""} ${priceBox(ed)}
    <label class="check"
      ><input
        type="checkbox"
        .checked=${Boolean(co.showBreakdown)}
        ?disabled=${ed.breakdownBox.disabled}
        @change=${(e) => edit({ showBreakdown: e.target.checked })}
      />
      ${ed.breakdownBox.label}</label
    >
    <div class="row co-actions">
      ${ed.actions.map(
        (a) =>
          html`<button
            class="btn ${a.action === "delete" ? "danger" : a.action === "Approved" ? "primary" : ""}"
            @click=${() => act(a)}
          >
            ${a.label}
          </button>`,
      )}
    </div>
    ${billDocButtons(() => app.cur, ed.doc, {
      shown: open.doc === ed.id,
      onToggle: () => {
        open.doc = open.doc === ed.id ? "" : ed.id;
        app.renderJob(app.step);
      },
    })}
    ${open.doc === ed.id ? billDocView(app.cur, ed.doc) : ""}
  `;
}

export function changeOrderEditor(app, ed, open) {
  const co = ed.co;
  const edit = (patch, typing = false) => {
    const job = app.cur;
    const answer = Billing.coEdit(job, keptSettings(), billingEnv(job), ed.id, patch);
    if (typing) typeAnswer(app, answer);
    else applyAnswer(app, answer);
  };
  // A pick changes what the editor shows: drawn again at once; typing waits.
  const REDRAW = new Set(["chips", "select", "date"]);
  const bind = (f) =>
    field({
      key: `${ed.id}.${f.path}`,
      label: f.label,
      kind: f.kind,
      value: f.value,
      options: f.options,
      hint: f.hint,
      onValue: (v) => edit(patchOf(f.path, v), !REDRAW.has(f.kind)),
    });
  const sub = ed.locked ? 4 : open.sub || ed.opens;
  const go = (n) => {
    open.sub = n;
    app.renderJob(app.step);
  };
  const steps = ed.locked ? [[4, ed.steps[0]]] : ed.steps.map((label, i) => [i + 1, label]);
  return html`<section class="co-editor card-inset" aria-label=${ed.label}>
    <nav class="co-steps" aria-label=${ed.stepsLabel}>
      ${steps.map(
        ([n, label]) =>
          html`<button class="chip ${n === sub ? "on" : ""}" aria-pressed=${n === sub} @click=${() => go(n)}>
            ${label}
          </button>`,
      )}
    </nav>
    ${
      sub === 1
        ? whatsChanging(ed, bind)
        : sub === 2
          ? workItems(app, ed, co, edit)
          : sub === 3
            ? pricing(app, ed, bind)
            : review(app, ed, co, open, edit)
    }
    ${
      sub < 4
        ? html`<div class="row co-next">
            <button class="btn primary" @click=${() => go(sub + 1)}>${ed.steps[sub]} →</button>
          </div>`
        : ""
    }
  </section>`;
}
