// The Proposal step: the document itself, exactly as the PDF and the
// customer's copy carry it, with its buttons under it and the review notice above it.
import { html } from "../vendor/lit-html.js";
import { Docs } from "../documents/docs.js";
import { docButtons } from "./doc_buttons.js";

export function proposalStep(app, job) {
  let doc;
  try {
    doc = Docs.screen("proposal", job);
  } catch (e) {
    return html`<p class="hint">${e.message}</p>`;
  }
  return html`
    ${
      doc.review
        ? html`<p class="doc-review screen-only" role="note">
            <strong>REVIEW FLAGS</strong>
            <a href="#/job/${job.id}/price">See the checks on the Price step</a>
          </p>`
        : ""
    }
    <div class="doc-view" .innerHTML=${doc.html}></div>
    ${docButtons(app, "proposal")}
  `;
}
