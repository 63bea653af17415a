// The Proposal step's billing panel: the Mark sold bar, how the customer
// pays (a deposit and the balance, or milestones) and, on milestones, the
// editor with each payment as the schedule gives it.
import { html } from "../vendor/lit-html.js";
import { Shell } from "../shell/shell_core.js";
import { field } from "../shell/fields.js";
import { Billing } from "./billing.js";
import { applyAnswer, billingEnv, keptSettings, typeAnswer } from "./billing_apply.js";
import { markSoldDialog } from "./mark_sold_dialog.js";

function soldBar(app, job, bar) {
  if (bar.sold) {
    return html`<div class="sold-bar is-sold" role="status">
      ${bar.parts.map((p, i) => html`${i ? html`<span class="sep" aria-hidden="true">·</span>` : ""}<span>${p}</span>`)}
      <button class="btn ghost" @click=${() => markSoldDialog(app, job)}>Change</button>
    </div>`;
  }
  return html`<div class="sold-bar">
    <button class="btn primary" @click=${() => markSoldDialog(app, job)}>${bar.button}</button>
    <span class="hint">${bar.text}</span>
  </div>`;
}

function milestoneEditor(app, job, panel) {
  const edit = (change, typing = false) => {
    const answer = Billing.editMilestones(job, keptSettings(), billingEnv(job), change);
    if (typing) typeAnswer(app, answer);
    else applyAnswer(app, answer);
  };
  return html`<div class="milestones">
    <table class="bill-table ms-table">
      <thead>
        <tr>
          <th>Milestone</th>
          <th>Share (%)</th>
          <th class="num">${panel.amountLabel}</th>
          <th><span class="sr-only">Remove</span></th>
        </tr>
      </thead>
      <tbody>
        ${panel.milestones.map(
          (m, i) =>
            html`<tr>
              <td data-label="Milestone">
                ${field({
                  key: `${job.id}.ms.${i}.name`,
                  label: `Milestone ${i + 1}`,
                  value: m.name,
                  onValue: (name) => edit({ op: "set", index: i, name }, true),
                })}
              </td>
              <td data-label="Share (%)">
                ${field({
                  key: `${job.id}.ms.${i}.pct`,
                  label: `Share of milestone ${i + 1} (%)`,
                  kind: "num",
                  value: m.pct,
                  onValue: (_, typed) => {
                    const pct = Shell.fieldValue("pct", typed);
                    if (pct !== "") edit({ op: "set", index: i, pct }, true);
                  },
                })}
              </td>
              <td class="num" data-label=${panel.amountLabel}>${m.amount}</td>
              <td>
                ${
                  m.removable
                    ? html`<button
                        class="btn ghost icon-btn"
                        aria-label="Remove milestone ${i + 1}"
                        @click=${() => edit({ op: "remove", index: i })}
                      >
                        ✕
                      </button>`
                    : ""
                }
              </td>
            </tr>`,
        )}
      </tbody>
      <tfoot>
        <tr>
          <th>Total</th>
          <th class="ms-total">${panel.total}</th>
          <th></th>
          <th></th>
        </tr>
      </tfoot>
    </table>
    ${panel.warning ? html`<p class="bill-warning" role="alert">${panel.warning}</p>` : ""}
    <div class="row">
      <button class="btn ghost" @click=${() => edit({ op: "add" })}>${panel.add}</button>
      <button class="btn ghost" @click=${() => edit({ op: "reset" })}>${panel.reset}</button>
      <button class="btn ghost" @click=${() => edit({ op: "saveDefault" })}>${panel.saveDefault}</button>
    </div>
  </div>`;
}

export function billingPanel(app, job) {
  let panel;
  try {
    panel = Billing.proposalPanel(job, keptSettings(), billingEnv(job));
  } catch (e) {
    return html`<p class="hint">${e.message}</p>`;
  }
  return html`<section class="billing-panel screen-only" aria-label="Billing">
    ${soldBar(app, job, panel.bar)}
    ${
      panel.lineItem
        ? ""
        : field({
            label: "How the customer pays",
            kind: "chips",
            value: panel.mode,
            options: panel.modes,
            onValue: (v) => app.setJob("billing", v, (j, mode) => (j.billing = mode), { redraw: true }),
          })
    }
    ${panel.milestones ? milestoneEditor(app, job, panel) : ""}
  </section>`;
}
