// "Lead sources": the ways leads come in, the automation links to copy, a
// test lead, and how each source turns into sold work.
import { html } from "../../vendor/lit-html.js";
import { Collections } from "../../foundation/collections.js";
import { Price } from "../../pricing/price.js";
import { Docs } from "../../documents/docs.js";
import { Leads } from "./leads.js";

function report(screen) {
  const rows = Leads.sourceReport(Collections.jobs, Price.keptSettings(), Leads.env());
  if (!rows.length) return html`<p class="hint">${screen.reportEmpty}</p>`;
  const [source, jobs, sold, rate, dollars] = screen.columns;
  return html`<table class="source-report">
    <thead>
      <tr>
        <th scope="col">${source}</th>
        <th scope="col">${jobs}</th>
        <th scope="col">${sold}</th>
        <th scope="col">${rate}</th>
        <th scope="col">${dollars}</th>
      </tr>
    </thead>
    <tbody>
      ${rows.map(
        (r) =>
          html`<tr>
            <th scope="row">${r.source}</th>
            <td data-label=${jobs}>${r.jobs}</td>
            <td data-label=${sold}>${r.sold}</td>
            <td data-label=${rate}>${r.rate}</td>
            <td data-label=${dollars}>${r.dollarsText}</td>
          </tr>`,
      )}
    </tbody>
  </table>`;
}

export function leadSourcesScreen() {
  const screen = Leads.sourcesScreen(location.href);
  return html`<section class="card lead-sources">
      <h1>${screen.title}</h1>
      ${screen.intro.map((p) => html`<p>${p}</p>`)}
      <p><a class="btn primary" href="#/newlead">${screen.addLead}</a></p>
      <p class="hint">${screen.pasteHint}</p>
    </section>
    <section class="card">
      <h2>${screen.reportTitle}</h2>
      ${report(screen)}
    </section>
    <section class="card">
      <h2>${screen.linksTitle}</h2>
      <p class="hint">${screen.linksHint}</p>
      <ul class="lead-links">
        ${screen.links.map(
          (l) =>
            html`<li>
              <strong>${l.label}</strong>
              <code class="lead-link">${l.url}</code>
              <button class="btn ghost" @click=${() => Docs.copyText(l.url, screen.copied)}>
                ${screen.copy}
              </button>
            </li>`,
        )}
      </ul>
      <h2>${screen.sampleTitle}</h2>
      <p><a class="btn" href=${screen.sampleLink}>${screen.sample}</a></p>
    </section>`;
}
