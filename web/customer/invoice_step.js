// The Invoice step: the job account, the payment schedule with an invoice
// per payment, change orders and other invoices billed, and each invoice
// with its payment, its state and its document.
import { html } from "../vendor/lit-html.js";
import { Shell } from "../shell/shell_core.js";
import { Billing } from "./billing.js";
import { applyAnswer, billingEnv, keptSettings } from "./billing_apply.js";
import { billDocButtons, billDocView } from "./bill_docs.js";

// What is open on the step, kept while the step is drawn again: the other
// invoice's form (with what was typed and why it was refused), the payment
// method picked per invoice, and which invoice shows its document.
const ui = { jobId: null, other: null, methods: new Map(), shown: null };

function uiFor(job) {
  if (ui.jobId !== job.id) Object.assign(ui, { jobId: job.id, other: null, methods: new Map(), shown: null });
  return ui;
}

function accountBlock(step) {
  return html`<section class="bill-account" aria-label="Job account">
    <h2>Job account</h2>
    <dl class="bill-lines">
      ${step.account.map(
        (l) =>
          html`<div class="bill-line">
            <dt>${l.label}</dt>
            <dd>${l.value}</dd>
          </div>`,
      )}
    </dl>
    <p class="hint">${step.note}</p>
  </section>`;
}

function scheduleBlock(step, call) {
  const s = step.schedule;
  return html`<section aria-label=${s.heading}>
    <h2>${s.heading}</h2>
    <table class="bill-table schedule">
      <tbody>
        ${s.rows.map(
          (r) =>
            html`<tr>
              <td>${r.name} <small class="muted">${r.pct}</small></td>
              <td class="num">${r.amount}</td>
              <td class="act">
                ${
                  r.button
                    ? html`<button
                        class="btn"
                        @click=${() => call((j, st, env) => Billing.invoicePayment(j, st, env, r.index))}
                      >
                        ${r.button}
                      </button>`
                    : html`<span class="muted">${r.invoiced}</span>`
                }
              </td>
            </tr>`,
        )}
      </tbody>
    </table>
  </section>`;
}

function otherForm(app, job, state) {
  const o = state.other;
  const create = () => {
    const amount = Shell.fieldValue("money", o.amount);
    const answer = Billing.invoiceOther(job, keptSettings(), billingEnv(job), o.desc, amount);
    if (answer.error) {
      o.error = answer.error;
      app.renderJob(app.step);
      return;
    }
    state.other = null;
    applyAnswer(app, answer);
  };
  const typed = (key) => (e) => {
    o[key] = e.target.value;
  };
  return html`<div class="other-invoice card-inset">
    <label class="field"
      ><span class="field-label">Description</span> <input .value=${o.desc} @input=${typed("desc")}
    /></label>
    <label class="field"
      ><span class="field-label">Amount before tax</span>
      <span class="field-box prefix" data-mark="$"
        ><input
          inputmode="decimal"
          .value=${o.amount}
          aria-invalid=${o.error ? "true" : "false"}
          @input=${typed("amount")}
          @keydown=${(e) => e.key === "Enter" && (e.preventDefault(), create())}
      /></span>
      ${o.error ? html`<span class="field-note bad" role="alert">${o.error}</span>` : ""}</label
    >
    <div class="row">
      <button class="btn ghost" @click=${() => ((state.other = null), app.renderJob(app.step))}>
        Cancel
      </button>
      <button class="btn primary" @click=${create}>Create invoice</button>
    </div>
  </div>`;
}

function invoiceCard(app, job, inv, methods, state, call) {
  const method = state.methods.get(inv.id) ?? methods[0];
  const pay = () =>
    call((j, st, env) => Billing.markPaid(j, inv.id, method, env), {
      after: () => state.methods.delete(inv.id),
    });
  const remove = async () => {
    if (inv.deleteQuestion && !(await app.ask(inv.deleteQuestion, inv.deleteYes))) return;
    call((j) => Billing.deleteInvoice(j, inv.id));
  };
  const shown = state.shown === inv.id;
  return html`<li class="invoice ${inv.overdue ? "overdue" : ""} ${inv.paid ? "paid" : ""}" data-no=${inv.no}>
    <div class="invoice-head">
      <strong>${inv.title}</strong>
      <span class="muted">${inv.date}</span>
      <span class="pill ${inv.overdue ? "s-overdue" : inv.paid ? "s-paid" : "s-due"}">${inv.state}</span>
      <strong class="num">${inv.total}</strong>
    </div>
    <ul class="invoice-lines">
      ${inv.lines.map((l) => html`<li><span>${l.desc}</span><span class="num">${l.amount}</span></li>`)}
    </ul>
    <div class="row invoice-actions">
      ${
        inv.paid
          ? html`<button class="btn ghost" @click=${() => call((j) => Billing.undoPaid(j, inv.id))}>
              Undo
            </button>`
          : html`<label class="inline-select"
                ><span class="sr-only">Paid by</span>
                <select
                  aria-label="Paid by for invoice ${inv.no}"
                  @change=${(e) => state.methods.set(inv.id, e.target.value)}
                >
                  ${methods.map((m) => html`<option ?selected=${m === method}>${m}</option>`)}
                </select></label
              >
              <button class="btn primary" @click=${pay}>Mark paid</button>`
      }
      ${inv.canDelete ? html`<button class="btn danger" @click=${remove}>Delete</button>` : ""}
    </div>
    ${billDocButtons(job, inv.doc, {
      shown,
      onToggle: () => {
        state.shown = shown ? null : inv.id;
        app.renderJob(app.step);
      },
    })}
    ${shown ? billDocView(job, inv.doc) : ""}
  </li>`;
}

export function invoiceStep(app, job) {
  const state = uiFor(job);
  let step;
  try {
    step = Billing.invoiceStep(job, keptSettings(), billingEnv(job));
  } catch (e) {
    return html`<p class="hint">${e.message}</p>`;
  }
  // Every action takes the job on screen now, the kept settings and a fresh moment.
  const call = (act, { after } = {}) => {
    const cur = app.cur;
    if (applyAnswer(app, act(cur, keptSettings(), billingEnv(cur)), { redraw: false })) after?.();
    app.renderJob(app.step);
  };
  return html`
    ${accountBlock(step)} ${scheduleBlock(step, call)}
    <div class="row bill-more">
      ${
        step.coButton
          ? html`<button
              class="btn"
              @click=${() => call((j, st, env) => Billing.invoiceChangeOrders(j, st, env, null))}
            >
              ${step.coButton}
            </button>`
          : ""
      }
      ${
        state.other
          ? ""
          : html`<button
              class="btn ghost"
              @click=${() => {
                state.other = { desc: step.other.desc, amount: "", error: "" };
                app.renderJob(app.step);
              }}
            >
              ${step.other.button}
            </button>`
      }
    </div>
    ${state.other ? otherForm(app, job, state) : ""}
    ${
      step.invoices.length
        ? html`<h2>Invoices</h2>
            <ul class="invoices">
              ${step.invoices.map((inv) => invoiceCard(app, job, inv, step.methods, state, call))}
            </ul>`
        : ""
    }
  `;
}
