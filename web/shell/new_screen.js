// New estimate: the trades that can be priced on this device.
import { html } from "../vendor/lit-html.js";
import { Collections } from "../foundation/collections.js";
import { Records } from "../foundation/records.js";
import { clock } from "../foundation/clock.js";
import { Shell } from "./shell_core.js";

// Trades whose estimate engine is built, with their card text.
const PRICED = [
  { key: "exterior", name: "Exterior painting", desc: "Whole-house exterior repaints, side by side." },
  { key: "paint", name: "Interior painting", desc: "Room by room, with a paint schedule." },
];

export function newScreen(app) {
  const on = Collections.settings.tradesOn ?? {};
  const start = (trade) => {
    const job = trade === "exterior" ? Records.blankJob() : Records.commonBlank(trade);
    job.date = clock(0).today;
    Collections.jobs.unshift(job);
    Collections.saveJobs();
    app.go(`job/${job.id}/${Shell.firstMeasureStep(trade)}`);
  };
  const trades = PRICED.filter((t) => on[t.key]);
  return html`<section class="card">
    <h1>New estimate</h1>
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
