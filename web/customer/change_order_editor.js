// One change order in four sub-steps: what's changing, the work items,
// the pricing and the review with its status buttons and its document. An
// approved one is locked: the review alone.
import { html } from "../vendor/lit-html.js";
import { field } from "../shell/fields.js";
import { Billing } from "./billing.js";
import { applyAnswer, billingEnv, keptSettings, typeAnswer } from "./billing_apply.js";
import { billDocButtons, billDocView } from "./bill_docs.js";

const LINE_FIELDS = [
  ["desc", "Work", "text"],
  ["unit", "Unit", "text"],
  ["qty", "Qty", "num"],
  ["h", "Hours each", "num"],
  ["m", "Material each", "money"],
  ["sub", "Sub each", "money"],
  ["e", "Equipment each", "money"],
  ["ej", "Equipment once", "money"],
];

const PARAM_FIELDS = [
  ["wage", "Wage per hour", "money"],
  ["burden", "Payroll burden", "pct"],
  ["hrsMult", "Hours multiplier", "num"],
  ["matMk", "Material markup", "pct"],
  ["subMk", "Subcontractor markup", "pct"],
  ["ohPct", "Overhead", "pct"],
  ["profitPct", "Profit", "pct"],
  ["fee", "Processing fee", "money"],
  ["minPrice", "Minimum price", "money"],
];

function whatsChanging(ed, co, bind) {
  return html`
    ${bind("kind", "Kind", "chips", { options: ed.kinds })} ${bind("title", "Title")}
    ${bind("reason", "Reason", "select", { options: ed.reasons.map((r) => ({ value: r, label: r })) })}
    ${co.kind === "new" ? bind("trade", "Trade", "select", { options: ed.trades }) : ""}
    ${bind("detail", "Description for the customer", "textarea")} ${bind("date", "Change order date", "date")}
  `;
}

function workItems(app, ed, co, edit) {
  const lines = co.lines ?? [];
  const setLine = (i, key, value) =>
    edit({ lines: lines.map((l, n) => (n === i ? { ...l, [key]: value } : l)) }, true);
  const addItem = (e) => {
    const item = ed.catalog[e.target.value];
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
            ${LINE_FIELDS.map(([key, label, kind]) =>
              field({
                key: `${ed.id}.lines.${i}.${key}`,
                label,
                kind,
                value: l[key],
                onValue: (v) => setLine(i, key, v),
              }),
            )}
            <button
              class="btn ghost icon-btn"
              aria-label="Remove line ${i + 1}"
              @click=${() => edit({ lines: lines.filter((_, n) => n !== i) })}
            >
              ✕
            </button>
          </li>`,
      )}
    </ol>
    <div class="row">
      <label class="field co-pick"
        ><span class="field-label">Add from the rate book</span>
        <select @change=${addItem}>
          <option value="">Pick an item…</option>
          ${ed.catalog.map((c, i) => html`<option value=${i}>${c.desc}${c.unit ? ` (${c.unit})` : ""}</option>`)}
        </select></label
      >
      <button class="btn ghost" @click=${() => add(null)}>${ed.customLine}</button>
    </div>
  `;
}

function priceBox(ed) {
  return html`<dl class="bill-lines co-price">
      <div class="bill-line total">
        <dt>Price</dt>
        <dd>${ed.price}</dd>
      </div>
      <div class="bill-line">
        <dt>Tax</dt>
        <dd>${ed.tax}</dd>
      </div>
      <div class="bill-line">
        <dt>Working days added</dt>
        <dd>${ed.days}</dd>
      </div>
      <div class="bill-line">
        <dt>Gross margin</dt>
        <dd>${ed.margin}</dd>
      </div>
    </dl>
    ${ed.notes.map((n) => html`<p class="hint">${n}</p>`)}
    ${ed.warnings.map((w) => html`<p class="bill-warning" role="alert">${w}</p>`)}`;
}

function breakdownBox(ed) {
  return html`<details class="co-breakdown" open>
    <summary>How this price was built</summary>
    <dl class="bill-lines">
      ${ed.breakdown.map(
        (b) =>
          html`<div class="bill-line">
            <dt>${b.label}</dt>
            <dd>${b.value}</dd>
          </div>`,
      )}
    </dl>
  </details>`;
}

function pricing(app, ed, co, edit, bind) {
  const params = ed.calc.params;
  const cur = () => app.cur;
  return html`
    <div class="grid co-params">
      ${PARAM_FIELDS.map(([key, label, kind]) =>
        field({
          key: `${ed.id}.params.${key}`,
          label,
          kind,
          value: params[key],
          onValue: (v) => edit({ params: { [key]: v } }, true),
        }),
      )}
      ${field({
        key: `${ed.id}.params.override`,
        label: "Price typed in (blank: calculated)",
        kind: "money",
        value: co.params?.override ?? "",
        onValue: (v) => edit({ params: { override: v } }, true),
      })}
      ${bind("days", "Working days added (blank: calculated)", "num")}
      ${bind("billing", "Payment terms", "select", { options: ed.terms.map((t) => ({ value: t, label: t })) })}
    </div>
    <div class="row">
      <button
        class="btn ghost"
        @click=${() => applyAnswer(app, Billing.coResetParams(cur(), keptSettings(), billingEnv(cur()), ed.id))}
      >
        ${ed.resetParams}
      </button>
      <button
        class="btn ghost"
        @click=${() => applyAnswer(app, Billing.coSaveDefaults(cur(), keptSettings(), billingEnv(cur()), ed.id))}
      >
        ${ed.saveDefaults}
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
    ${billDocButtons(app.cur, ed.doc, {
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
  const REDRAW = new Set(["chips", "select", "date"]);
  const bind = (key, label, kind = "text", extra = {}) =>
    field({
      key: `${ed.id}.${key}`,
      label,
      kind,
      value: co[key] ?? "",
      onValue: (v) => edit({ [key]: v }, !REDRAW.has(kind)),
      ...extra,
    });
  const sub = ed.locked ? 4 : open.sub || ed.opens;
  const go = (n) => {
    open.sub = n;
    app.renderJob(app.step);
  };
  const steps = ed.locked ? [[4, ed.steps[0]]] : ed.steps.map((label, i) => [i + 1, label]);
  return html`<section class="co-editor card-inset" aria-label="Change order ${co.no}">
    <nav class="co-steps" aria-label="Change order steps">
      ${steps.map(
        ([n, label]) =>
          html`<button class="chip ${n === sub ? "on" : ""}" aria-pressed=${n === sub} @click=${() => go(n)}>
            ${label}
          </button>`,
      )}
    </nav>
    ${
      sub === 1
        ? whatsChanging(ed, co, bind)
        : sub === 2
          ? workItems(app, ed, co, edit)
          : sub === 3
            ? pricing(app, ed, co, edit, bind)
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
