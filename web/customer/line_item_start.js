// Starting a line-item job: an estimate priced line by line, or a quick
// invoice (sold at once, no estimate) for work to bill straight away.
import { html } from "../vendor/lit-html.js";
import { Collections } from "../foundation/collections.js";
import { Records } from "../foundation/records.js";
import { clock } from "../foundation/clock.js";
import { Shell } from "../shell/shell_core.js";
import { Billing } from "./billing.js";

function start(app, quick) {
  const blank = Records.commonBlank("simple");
  blank.date = clock(0).today;
  const job = quick ? Billing.quickInvoiceJob(blank) : blank;
  Collections.jobs.unshift(job);
  Collections.saveJobs();
  app.go(`job/${job.id}/${Shell.firstMeasureStep(job.trade)}`);
}

export function lineItemsCard(app) {
  return html`<button class="trade-card" data-trade="simple" @click=${() => start(app, false)}>
    <strong>Line items</strong><small>Type each line with its price: no measuring.</small>
  </button>`;
}

export function lineItemButtons(app) {
  return html`<button class="btn ghost" @click=${() => start(app, false)}>Line items</button>
    <button class="btn ghost" @click=${() => start(app, true)}>Quick invoice</button>`;
}
