// The modal questions; each resolves when it closes.
import { html, render } from "../vendor/lit-html.js";

function open(content, { onCancel, focus }) {
  const dialog = document.createElement("dialog");
  dialog.className = "modal";
  document.body.append(dialog);
  render(content, dialog);
  dialog.addEventListener("cancel", (e) => {
    e.preventDefault();
    onCancel();
  });
  // A click on the backdrop lands on the dialog element itself.
  dialog.addEventListener("click", (e) => {
    if (e.target === dialog) onCancel();
  });
  dialog.showModal();
  dialog.querySelector(focus)?.focus();
  return () => {
    dialog.close();
    dialog.remove();
  };
}

export function ask(message, yes = "Yes", no = "Cancel") {
  return new Promise((resolve) => {
    const done = (answer) => {
      close();
      resolve(answer);
    };
    const close = open(
      html`<p>${message}</p>
        <div class="modal-actions">
          <button class="btn ghost" @click=${() => done(false)}>${no}</button>
          <button class="btn primary yes" @click=${() => done(true)}>${yes}</button>
        </div>`,
      { onCancel: () => done(false), focus: ".yes" },
    );
  });
}

export function askAmount(message, fallback = "") {
  return new Promise((resolve) => {
    let error = "";
    const done = (answer) => {
      close();
      resolve(answer);
    };
    const confirm = () => {
      const input = document.querySelector("dialog.modal input");
      const amount = Number(String(input.value).replace(/[$,\s]/g, ""));
      if (!(Number.isFinite(amount) && amount > 0)) {
        error = "Type the amount.";
        input.closest("dialog").querySelector(".field-note").textContent = error;
        return;
      }
      done(Math.round(amount * 100) / 100);
    };
    const close = open(
      html`<p>${message}</p>
        <label class="field"
          ><span class="field-label">Amount ($)</span>
          <input
            inputmode="decimal"
            .value=${String(fallback ?? "")}
            @keydown=${(e) => e.key === "Enter" && (e.preventDefault(), confirm())} />
          <span class="field-note" role="alert"></span
        ></label>
        <div class="modal-actions">
          <button class="btn ghost" @click=${() => done(null)}>Cancel</button>
          <button class="btn primary" @click=${confirm}>OK</button>
        </div>`,
      { onCancel: () => done(null), focus: "input" },
    );
  });
}

export function libChoose(title, message, choices, cancel = "Cancel") {
  return new Promise((resolve) => {
    const done = (answer) => {
      close();
      resolve(answer);
    };
    const close = open(
      html`<h2>${title}</h2>
        ${message ? html`<p>${message}</p>` : ""}
        <div class="choices">
          ${choices.map(
            (c) =>
              html`<button class="choice" @click=${() => done(c.value ?? c.label)}>
                <strong>${c.label}</strong>${c.hint ? html`<small>${c.hint}</small>` : ""}
              </button>`,
          )}
        </div>
        <div class="modal-actions">
          <button class="btn ghost" @click=${() => done(null)}>${cancel}</button>
        </div>`,
      { onCancel: () => done(null), focus: ".choice" },
    );
  });
}

// A short text asked for by name. `accept(text)` stores it and gives "", or
// gives the sentence saying why it can't be stored: the dialog then stays
// open with the text as typed.
export function askText(message, label, yes, accept) {
  return new Promise((resolve) => {
    const done = (answer) => {
      close();
      resolve(answer);
    };
    const confirm = () => {
      const input = document.querySelector("dialog.modal input");
      const refusal = accept(input.value);
      if (!refusal) return done(true);
      input.closest("dialog").querySelector(".field-note").textContent = refusal;
      input.setAttribute("aria-invalid", "true");
    };
    const close = open(
      html`<p>${message}</p>
        <label class="field"
          ><span class="field-label">${label}</span>
          <input @keydown=${(e) => e.key === "Enter" && (e.preventDefault(), confirm())} />
          <span class="field-note bad" role="alert"></span
        ></label>
        <div class="modal-actions">
          <button class="btn ghost" @click=${() => done(false)}>Cancel</button>
          <button class="btn primary" @click=${confirm}>${yes}</button>
        </div>`,
      { onCancel: () => done(false), focus: "input" },
    );
  });
}
