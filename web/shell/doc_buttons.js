// The three buttons under every document: save the PDF, print the page
// (the screen-only parts hidden) and copy the document as text.
import { html } from "../vendor/lit-html.js";
import { Docs } from "../documents/docs.js";

export function docButtons(app, kind, label = "Save PDF", plain = false) {
  const job = app.cur;
  return html`<div class="doc-buttons screen-only">
    <button type="button" class="btn ${plain ? "" : "primary"}" @click=${() => Docs.savePdf(kind, job)}>
      ${label}
    </button>
    <button type="button" class="btn" @click=${() => window.print()}>Print</button>
    <button type="button" class="btn" @click=${() => Docs.copyText(Docs.screen(kind, job).text)}>
      Copy as text
    </button>
  </div>`;
}
