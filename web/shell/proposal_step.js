// The Proposal step: the billing panel (Mark sold, how the customer pays),
// then the document itself, exactly as the PDF and the customer's copy carry
// it, with its buttons under it and the review notice above it. A line-item
// job's estimate is a billing document.
import { html } from "../vendor/lit-html.js";
import { Docs } from "../documents/docs.js";
import { docButtons } from "./doc_buttons.js";
import { billingPanel } from "../customer/proposal_panel.js";
import { BillDocs } from "../customer/bill_docs.js";

export function proposalStep(app, job) {
  const lineItem = job.trade === "simple";
  let doc;
  try {
    doc = lineItem ? BillDocs.screen("proposal", job) : Docs.screen("proposal", job);
  } catch (e) {
    return html`<p class="hint">${e.message}</p>`;
  }
  return html`
    ${billingPanel(app, job)}
    ${
      doc.review
        ? html`<p class="doc-review screen-only" role="note">
            <strong>REVIEW FLAGS</strong>
            <a href="#/job/${job.id}/price">See the checks on the Price step</a>
          </p>`
        : ""
    }
    <div class="doc-view" .innerHTML=${doc.html}></div>
    ${lineItem ? lineItemButtons(job) : docButtons(app, "proposal")}
  `;
}

function lineItemButtons(job) {
  return html`<div class="doc-buttons screen-only">
    <button type="button" class="btn primary" @click=${() => BillDocs.savePdf("proposal", job)}>
      Save PDF
    </button>
    <button type="button" class="btn" @click=${() => window.print()}>Print</button>
    <button type="button" class="btn" @click=${() => BillDocs.copyText("proposal", job)}>Copy as text</button>
  </div>`;
}
