// "Send invoices" from the library's selection: each unpaid invoice the
// core's plan takes opens in turn, to be e-mailed, texted, saved as a PDF or
// copied by hand, and a summary closes the run.
import { html, render } from "../vendor/lit-html.js";
import { Collections } from "../foundation/collections.js";
import { Billing } from "./billing.js";
import { BillDocs } from "./bill_docs.js";

function modal(className) {
  const dialog = document.createElement("dialog");
  dialog.className = `modal ${className}`;
  document.body.append(dialog);
  return dialog;
}

// One invoice: resolves "sent", "skip" or "stop".
function sendOne(entry) {
  const job = Collections.jobs.find((j) => j.id === entry.jobId);
  const kind = `inv:${entry.invoiceId}`;
  const message = Billing.invoiceMessage(entry, Collections.settings);
  return new Promise((resolve) => {
    const dialog = modal("send-invoice");
    const done = (answer) => {
      dialog.close();
      dialog.remove();
      resolve(answer);
    };
    const mail = `mailto:${encodeURIComponent(job.email ?? "")}?subject=${encodeURIComponent(message.subject)}&body=${encodeURIComponent(BillDocs.screen(kind, job).text)}`;
    const sms = `sms:${encodeURIComponent(job.phone ?? "")}?&body=${encodeURIComponent(message.text)}`;
    dialog.addEventListener("cancel", (e) => {
      e.preventDefault();
      done("stop");
    });
    render(
      html`<p class="send-strip"><strong>${entry.strip}</strong></p>
        <div class="choices">
          <a class="choice" href=${mail} target="_blank" @click=${() => done("sent")}
            ><strong>E-mail</strong><small>${message.subject}</small></a
          >
          <a class="choice" href=${sms} target="_blank" @click=${() => done("sent")}
            ><strong>Text message</strong></a
          >
          <button class="choice" @click=${() => BillDocs.savePdf(kind, job).then(() => done("sent"))}>
            <strong>Save the PDF</strong>
          </button>
          <button class="choice" @click=${() => BillDocs.copyText(kind, job).then(() => done("sent"))}>
            <strong>Copy as text</strong>
          </button>
        </div>
        <div class="modal-actions">
          <button class="btn ghost" @click=${() => done("stop")}>Stop sending</button>
          <button class="btn" @click=${() => done("skip")}>Skip this one</button>
        </div>`,
      dialog,
    );
    dialog.showModal();
  });
}

function summary(result, sent, skipped) {
  return new Promise((resolve) => {
    const dialog = modal("send-summary");
    const close = () => {
      dialog.close();
      dialog.remove();
      resolve();
    };
    render(
      html`<h2>${result.title}</h2>
        <p>${result.text}</p>
        ${
          sent.length
            ? html`<ul class="summary-list">
                ${sent.map((s) => html`<li>${s}</li>`)}
              </ul>`
            : ""
        }
        ${
          skipped.length
            ? html`<ul class="summary-list muted">
                ${skipped.map((s) => html`<li>${s}</li>`)}
              </ul>`
            : ""
        }
        <div class="modal-actions"><button class="btn primary" @click=${close}>Done</button></div>`,
      dialog,
    );
    dialog.addEventListener("close", () => resolve());
    dialog.showModal();
  });
}

export async function sendInvoices(app, ids) {
  const plan = Billing.bulkSendPlan(Collections.jobs, Collections.projects, ids, Billing.env());
  const sent = [];
  const skipped = plan.skipped.map((s) => `${s.name}: ${s.reason}`);
  for (const entry of plan.send) {
    const answer = await sendOne(entry);
    if (answer === "stop") break;
    (answer === "sent" ? sent : skipped).push(`#${entry.no} · ${entry.customer} · ${entry.total}`);
  }
  await summary(Billing.bulkSendSummary(sent.length, skipped.length), sent, skipped);
  app.leaveSelect();
}
