// The Change orders step: every change order with its state, the totals
// that give the revised contract, and the two ways to start one; the one
// opened is edited below the list (change_order_editor.js).
import { html } from "../vendor/lit-html.js";
import { Billing } from "./billing.js";
import { applyAnswer, billingEnv, keptSettings } from "./billing_apply.js";
import { changeOrderEditor } from "./change_order_editor.js";

// The change order open in the editor and its sub-step, while the step is
// drawn again.
const open = { jobId: null, id: "", sub: 0, doc: "" };

export function openChangeOrder(job, id, sub = 0) {
  Object.assign(open, { jobId: job.id, id, sub, doc: "" });
}

function start(app, kind) {
  const job = app.cur;
  const answer = Billing.coNew(job, keptSettings(), billingEnv(job), kind);
  if (answer.error) return app.toast(answer.error);
  openChangeOrder(job, answer.id, 1);
  applyAnswer(app, answer);
  document.querySelector(".co-editor")?.scrollIntoView({ block: "start" });
}

export function changeOrdersStep(app, job) {
  if (open.jobId !== job.id) openChangeOrder(job, "");
  let step;
  try {
    step = Billing.changeOrdersStep(job, keptSettings(), billingEnv(job), open.id);
  } catch (e) {
    return html`<p class="hint">${e.message}</p>`;
  }
  const pick = (id) => {
    openChangeOrder(job, open.id === id ? "" : id);
    app.renderJob(app.step);
  };
  return html`
    <div class="row co-start">
      <button class="btn primary" @click=${() => start(app, "add")}>${step.add}</button>
      <button class="btn" @click=${() => start(app, "new")}>${step.addNew}</button>
    </div>
    ${
      step.rows.length
        ? html`<ul class="co-list">
            ${step.rows.map(
              (r) =>
                html`<li>
                  <button
                    class="co-row ${open.id === r.id ? "on" : ""}"
                    aria-expanded=${open.id === r.id}
                    @click=${() => pick(r.id)}
                  >
                    <span class="co-title"><strong>${r.no}</strong> ${r.title}</span>
                    <span class="co-meta">${r.date} · ${r.kind} · ${r.reason}</span>
                    <span class="co-side">
                      <strong class="num">${r.amount}</strong>
                      <span class="pill s-${r.status.toLowerCase()}">${r.status}</span>
                      ${r.invoice ? html`<small class="muted">${r.invoice}</small>` : ""}
                    </span>
                  </button>
                </li>`,
            )}
          </ul>`
        : ""
    }
    <dl class="bill-lines co-totals">
      ${step.totals.map(
        (t) =>
          html`<div class="bill-line">
            <dt>${t.label}</dt>
            <dd>${t.value}</dd>
          </div>`,
      )}
    </dl>
    ${step.editor ? changeOrderEditor(app, step.editor, open) : ""}
  `;
}
