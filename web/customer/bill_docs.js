// The billing documents (an invoice, a change order, a line-item job's
// estimate) as the browser uses them: the core builds and renders them, this
// module hands the results to the page, the clipboard and the download, with
// the same three buttons every document has.
import { html } from "../vendor/lit-html.js";
import { Docs } from "../documents/docs.js";
import { saveFile } from "../foundation/download.js";
import { toast } from "../foundation/notice.js";
import { Billing } from "./billing.js";
import { billingEnv, keptSettings } from "./billing_apply.js";

function fromBase64(text) {
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

export const BillDocs = {
  // {label, html, text} of a document kind ("inv:{id}", "co:{id}", "proposal").
  screen: (kind, job) => Billing.docScreen(kind, job, keptSettings(), billingEnv(job)),

  async savePdf(kind, job) {
    let file;
    try {
      file = Billing.docPdf(kind, job, keptSettings(), billingEnv(job));
    } catch (e) {
      toast(`Couldn't make the PDF: ${e.message}`);
      return;
    }
    await saveFile(file.name, fromBase64(file.pdf), "application/pdf");
  },

  copyText: (kind, job) => Docs.copyText(BillDocs.screen(kind, job).text),
};

// "On screen" opens the document under its buttons and closes it again.
// `jobNow` gives the job as it is when a button is pressed: a part of a
// step may stay drawn while the job changes under it.
export function billDocButtons(jobNow, kind, { shown, onToggle }) {
  return html`<div class="doc-buttons screen-only">
    <button type="button" class="btn" aria-expanded=${shown} @click=${onToggle}>
      ${shown ? "Hide" : "On screen"}
    </button>
    <button type="button" class="btn" @click=${() => BillDocs.savePdf(kind, jobNow())}>Save PDF</button>
    <button type="button" class="btn" @click=${() => BillDocs.copyText(kind, jobNow())}>Copy as text</button>
  </div>`;
}

// The document itself, as the PDF and the customer's copy carry it.
export function billDocView(job, kind) {
  let doc;
  try {
    doc = BillDocs.screen(kind, job);
  } catch (e) {
    return html`<p class="hint">${e.message}</p>`;
  }
  return html`<div class="doc-view" .innerHTML=${doc.html}></div>`;
}
