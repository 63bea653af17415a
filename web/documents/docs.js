// Documents as the browser uses them: the core builds the model and renders
// it (screen HTML, plain text, PDF bytes); this module only hands the results
// to the page, the clipboard and the download.
import { Core } from "../foundation/core.js";
import { Collections } from "../foundation/collections.js";
import { saveFile } from "../foundation/download.js";
import { toast } from "../foundation/notice.js";
import { Price } from "../pricing/price.js";

const screen = Core.fn("Docs.screen");
const pdfFile = Core.fn("Docs.pdfFile");

function fromBase64(text) {
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

// A text-box fallback for a clipboard the browser refuses.
function showTextBox(text) {
  document.getElementById("copy-box")?.remove();
  const box = document.createElement("textarea");
  box.id = "copy-box";
  box.className = "copy-box screen-only";
  box.readOnly = true;
  box.value = text;
  box.setAttribute("aria-label", "Document text");
  document.querySelector(".doc-view")?.after(box) ?? document.body.append(box);
  box.focus();
  box.select();
  toast("Select all and copy the text in the box.");
}

export const Docs = {
  // {label, html, text, review} of a document kind for a job.
  screen(kind, job) {
    return screen(kind, job, Collections.settings, Price.env(job));
  },

  async savePdf(kind, job) {
    let file;
    try {
      file = pdfFile(kind, job, Collections.settings, Price.env(job));
    } catch (e) {
      toast(`Couldn't make the PDF: ${e.message}`);
      return;
    }
    await saveFile(file.name, fromBase64(file.pdf), "application/pdf");
  },

  async copyText(text, message = "Copied. Paste it into a text or email.") {
    try {
      await navigator.clipboard.writeText(text);
      toast(message);
    } catch {
      showTextBox(text);
    }
  },
};
