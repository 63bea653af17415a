// The Line items step of a line-item job: each line priced as typed, the
// totals and the deposit, and "Invoice now" for work billed at once.
import { html } from "../vendor/lit-html.js";
import { Billing } from "./billing.js";
import { applyAnswer, billingEnv, keptSettings } from "./billing_apply.js";

export function itemsStep(app, job, bind) {
  let step;
  try {
    step = Billing.itemsStep(job, keptSettings(), billingEnv(job));
  } catch (e) {
    return html`<p class="hint">${e.message}</p>`;
  }
  const items = job.items ?? [];
  const setItems = (list) => app.setJob("items", list, (j, v) => (j.items = v), { redraw: true });
  const invoiceNow = () => {
    const cur = app.cur;
    if (applyAnswer(app, Billing.invoiceAllLines(cur, keptSettings(), billingEnv(cur)), { redraw: false })) {
      app.go(`job/${cur.id}/invoice`);
    }
  };
  return html`
    <ol class="item-lines">
      ${items.map(
        (item, i) =>
          html`<li class="item-line">
            ${bind(`items.${i}.desc`, "Description")} ${bind(`items.${i}.qty`, "Qty", "num")}
            ${bind(`items.${i}.unit`, "Unit")} ${bind(`items.${i}.price`, "Price each", "money")}
            <label class="check item-tax"
              ><input
                type="checkbox"
                .checked=${step.rows[i]?.taxable ?? false}
                @change=${(e) => app.setJob(`items.${i}.tax`, e.target.checked, (j, v) => (j.items[i].tax = v))}
              />
              Taxable</label
            >
            <span class="item-amount num">${step.rows[i]?.amount}</span>
            <button
              class="btn ghost icon-btn"
              aria-label="Remove line ${i + 1}"
              @click=${() => setItems(items.filter((_, n) => n !== i))}
            >
              ✕
            </button>
          </li>`,
      )}
    </ol>
    <div class="row">
      <button class="btn ghost" @click=${() => setItems([...items, step.blankLine])}>+ Add line</button>
    </div>
    <dl class="bill-lines item-totals">
      ${step.totals.map(
        (t) =>
          html`<div class="bill-line">
            <dt>${t.label}</dt>
            <dd>${t.value}</dd>
          </div>`,
      )}
    </dl>
    ${
      step.quick
        ? ""
        : html`<div class="row">
            ${bind("depPct", "Deposit at signing", "pct")} <span class="hint">${step.deposit}</span>
          </div>`
    }
    ${step.checks.map((c) => html`<p class="hint check-note">${c.label}</p>`)}
    ${
      step.invoiceNow
        ? html`<div class="row">
            <button class="btn primary" @click=${invoiceNow}>${step.invoiceNow}</button>
          </div>`
        : ""
    }
  `;
}
