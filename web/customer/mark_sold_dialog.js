// Mark sold: the option the customer chose, the job status, the start date
// and whether the deposit came in, saved in one step.
import { html, render } from "../vendor/lit-html.js";
import { Billing } from "./billing.js";
import { applyAnswer, billingEnv, keptSettings } from "./billing_apply.js";

export function markSoldDialog(app, job) {
  let d;
  try {
    d = Billing.markSoldDialog(job, keptSettings(), billingEnv(job));
  } catch (e) {
    app.toast(e.message);
    return;
  }
  const choice = {
    option: d.option,
    status: d.status,
    start: d.start,
    deposit: false,
    method: d.deposit.method,
  };
  const dialog = document.createElement("dialog");
  dialog.className = "modal mark-sold";
  document.body.append(dialog);
  const close = () => {
    dialog.close();
    dialog.remove();
  };
  const save = () => {
    if (applyAnswer(app, Billing.markSold(job, keptSettings(), billingEnv(job), choice))) close();
  };
  const set = (key, value) => {
    choice[key] = value;
    draw();
  };
  const dep = d.deposit;
  const draw = () =>
    render(
      html`<h2>Mark sold</h2>
        ${
          d.options.length
            ? html`<fieldset class="field">
                <legend class="field-label">${d.optionLabel}</legend>
                <div class="choices">
                  ${d.options.map(
                    (o) =>
                      html`<label class="radio-row"
                        ><input
                          type="radio"
                          name="sold-option"
                          .checked=${choice.option === o.name}
                          @change=${() => set("option", o.name)}
                        />
                        <span>${o.name}</span> <strong>${o.price}</strong></label
                      >`,
                  )}
                </div>
              </fieldset>`
            : ""
        }
        <div class="row">
          <label class="field"
            ><span class="field-label">${d.statusLabel}</span>
            <select @change=${(e) => set("status", e.target.value)}>
              ${d.statuses.map((s) => html`<option ?selected=${s === choice.status}>${s}</option>`)}
            </select></label
          >
          <label class="field"
            ><span class="field-label">${d.startLabel}</span>
            <input type="date" .value=${choice.start} @change=${(e) => set("start", e.target.value)}
          /></label>
        </div>
        <fieldset class="field">
          <legend class="field-label">${d.depositLabel}</legend>
          ${
            dep.text
              ? html`<p>${dep.text}</p>`
              : html`<div class="choices">
                    <label class="radio-row"
                      ><input
                        type="radio"
                        name="sold-deposit"
                        .checked=${choice.deposit}
                        @change=${() => set("deposit", true)}
                      />
                      <span>${dep.yes[choice.option] ?? Object.values(dep.yes)[0]}</span></label
                    >
                    <label class="radio-row"
                      ><input
                        type="radio"
                        name="sold-deposit"
                        .checked=${!choice.deposit}
                        @change=${() => set("deposit", false)}
                      />
                      <span>${dep.no}</span></label
                    >
                  </div>
                  ${
                    choice.deposit
                      ? html`<label class="field"
                          ><span class="field-label">${dep.methodLabel}</span>
                          <select @change=${(e) => set("method", e.target.value)}>
                            ${dep.methods.map((m) => html`<option ?selected=${m === choice.method}>${m}</option>`)}
                          </select></label
                        >`
                      : ""
                  }`
          }
        </fieldset>
        <div class="modal-actions">
          <button class="btn ghost" @click=${close}>Cancel</button>
          <button class="btn primary" @click=${save}>Save</button>
        </div>`,
      dialog,
    );
  dialog.addEventListener("cancel", (e) => {
    e.preventDefault();
    close();
  });
  draw();
  dialog.showModal();
  dialog.querySelector(".btn.primary")?.focus();
}
