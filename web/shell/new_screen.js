// New estimate: line items first, then the trades that can be priced on
// this device.
import { html } from "../vendor/lit-html.js";
import { Collections } from "../foundation/collections.js";
import { Records } from "../foundation/records.js";
import { clock } from "../foundation/clock.js";
import { Shell } from "./shell_core.js";
import { lineItemsCard } from "../customer/line_item_start.js";
import { addLeadCard } from "../customer/leads/lead_starts.js";

export function newScreen(app) {
  const start = (trade) => {
    const job = trade === "exterior" ? Records.blankJob() : Records.commonBlank(trade);
    job.date = clock(0).today;
    Collections.jobs.unshift(job);
    Collections.saveJobs();
    app.go(`job/${job.id}/${Shell.stepsFor(job)[0].key}`);
  };
  const trades = Shell.offeredTrades(Collections.settings).filter((t) => t.on);
  return html`<section class="card">
    <h1>New estimate</h1>
    <div class="trade-grid">${lineItemsCard(app)} ${addLeadCard()}</div>
    <p class="hint">Or price it by trade</p>
    <div class="trade-grid">
      ${trades.map(
        (t) =>
          html`<button class="trade-card" data-trade=${t.key} @click=${() => start(t.key)}>
            <strong>${t.name}</strong><small>${t.desc}</small>
          </button>`,
      )}
    </div>
    ${trades.length ? "" : html`<p class="hint">Turn on a trade in set-up to start an estimate.</p>`}
  </section>`;
}
