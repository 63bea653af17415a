// Where leads are started from: a card on New estimate and the home
// screen's leads panel.
import { html } from "../../vendor/lit-html.js";
import { Price } from "../../pricing/price.js";
import { Leads } from "./leads.js";

const texts = () => Leads.addLeadScreen(Price.keptSettings());

export function addLeadCard() {
  const t = texts();
  return html`<a class="trade-card add-lead-card" href="#/newlead"
    ><strong>${t.title}</strong><small>${t.startHint}</small></a
  >`;
}

export function leadsPanel() {
  const t = texts();
  return html`<section class="card" id="leads">
    <h2>${t.panel}</h2>
    <div class="row">
      <a class="btn" href="#/newlead">${t.title}</a>
      <a class="btn ghost" href="#/leadsources">${t.sources}</a>
    </div>
  </section>`;
}
