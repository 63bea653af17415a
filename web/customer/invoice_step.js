// The Invoice step: the job account, the payment schedule with an invoice
// per payment, change orders and other invoices billed, and each invoice
// with its payment, its state and its document.
//
// A payment changes one invoice: the next animation frame draws again only
// its card, the job account, the schedule and the summary bar, from one core
// call naming that invoice; presses before the frame share it.
import { html, render } from "../vendor/lit-html.js";
import { Shell } from "../shell/shell_core.js";
import { liveContext } from "../shell/job_screen.js";
import { Live } from "../shell/live.js";
import { Billing } from "./billing.js";
import { applyAnswer, billingEnv, keptSettings } from "./billing_apply.js";
import { billDocButtons, billDocView } from "./bill_docs.js";
import { offerReview } from "./leads/review_offer.js";

// What is open on the step, kept while the step is drawn again: the other
// invoice's form (with what was typed and why it was refused), the payment
// method picked per invoice, and which invoice shows its document.
const ui = { jobId: null, other: null, methods: new Map(), shown: null };

// The parts drawn on their own, kept while the step is drawn again: the
// whole step places these same elements, so a frame can fill one alone.
const parts = { account: null, schedule: null, cards: new Map(), pending: new Set(), frame: 0 };

function uiFor(job) {
  if (ui.jobId !== job.id) {
    Object.assign(ui, { jobId: job.id, other: null, methods: new Map(), shown: null });
    Object.assign(parts, {
      account: document.createElement("div"),
      schedule: document.createElement("div"),
      cards: new Map(),
    });
  }
  return ui;
}

function cardElement(inv) {
  let li = parts.cards.get(inv.id);
  if (!li) parts.cards.set(inv.id, (li = document.createElement("li")));
  li.className = `invoice ${inv.overdue ? "overdue" : ""} ${inv.paid ? "paid" : ""}`;
  li.dataset.no = inv.no;
  return li;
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

function otherForm(app, state) {
  const o = state.other;
  const create = () => {
    const amount = Shell.fieldValue("money", o.amount);
    // The job as it is now: a payment may have changed it since the form was drawn.
    const cur = app.cur;
    const answer = Billing.invoiceOther(cur, keptSettings(), billingEnv(cur), o.desc, amount);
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

// Every action takes the job on screen now, the kept settings and a fresh
// moment. One that changes a single invoice (`only`) draws again in the next
// frame only what it changed; any other draws the step again.
function caller(app) {
  return (act, { after, only } = {}) => {
    const cur = app.cur;
    const taken = applyAnswer(app, act(cur, keptSettings(), billingEnv(cur)), { redraw: false });
    if (taken) after?.();
    if (taken && only) drawSoon(app, only);
    else app.renderJob(app.step);
  };
}

function invoiceCard(app, job, inv, methods, state) {
  const call = caller(app);
  const method = state.methods.get(inv.id) ?? methods[0];
  const pay = () =>
    call((j, st, env) => Billing.markPaid(j, inv.id, method, env), {
      after: () => {
        state.methods.delete(inv.id);
        offerReview(app, app.cur);
      },
      only: inv.id,
    });
  const remove = async () => {
    if (inv.deleteQuestion && !(await app.ask(inv.deleteQuestion, inv.deleteYes))) return;
    call((j) => Billing.deleteInvoice(j, inv.id));
  };
  const shown = state.shown === inv.id;
  return html`<div class="invoice-head">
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
          ? html`<button
              class="btn ghost"
              @click=${() => call((j) => Billing.undoPaid(j, inv.id), { only: inv.id })}
            >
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
    ${billDocButtons(() => app.cur, inv.doc, {
      shown,
      onToggle: () => {
        state.shown = shown ? null : inv.id;
        app.renderJob(app.step);
      },
    })}
    ${shown ? billDocView(job, inv.doc) : ""}`;
}

// Fills the kept parts from a step state: the account, the schedule and the
// cards it carries.
function fillParts(app, job, step, state) {
  render(accountBlock(step), parts.account);
  render(scheduleBlock(step, caller(app)), parts.schedule);
  for (const inv of step.invoices) render(invoiceCard(app, job, inv, step.methods, state), cardElement(inv));
}

// The frame after a payment: one core call for the invoices paid or taken
// back since the last frame, then only their parts and the live ones.
function drawSoon(app, id) {
  parts.pending.add(id);
  // A document open on screen shows the job account, which the payment moved.
  if (ui.shown) parts.pending.add(ui.shown);
  if (parts.frame) return;
  parts.frame = requestAnimationFrame(() => {
    const ids = [...parts.pending];
    parts.pending.clear();
    parts.frame = 0;
    const job = app.cur;
    if (app.screen !== "job" || app.step !== "invoice" || job?.id !== ui.jobId) return;
    try {
      fillParts(app, job, Billing.invoiceStep(job, keptSettings(), billingEnv(job), ids), ui);
    } catch {
      return app.renderJob(app.step);
    }
    app.live = liveContext(app);
    Live.fill(app.live);
  });
}

export function invoiceStep(app, job) {
  const state = uiFor(job);
  // Drawn whole, the step leaves no part for a frame to draw again.
  cancelAnimationFrame(parts.frame);
  parts.frame = 0;
  parts.pending.clear();
  let step;
  try {
    step = Billing.invoiceStep(job, keptSettings(), billingEnv(job));
  } catch (e) {
    return html`<p class="hint">${e.message}</p>`;
  }
  fillParts(app, job, step, state);
  const ids = new Set(step.invoices.map((inv) => inv.id));
  for (const id of parts.cards.keys()) if (!ids.has(id)) parts.cards.delete(id);
  const call = caller(app);
  return html`
    ${parts.account} ${parts.schedule}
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
    ${state.other ? otherForm(app, state) : ""}
    ${
      step.invoices.length
        ? html`<h2>Invoices</h2>
            <ul class="invoices">
              ${step.invoices.map((inv) => cardElement(inv))}
            </ul>`
        : ""
    }
  `;
}
