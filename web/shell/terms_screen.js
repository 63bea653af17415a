// The disclaimer: read and accepted once per company.
import { html } from "../vendor/lit-html.js";
import { Collections } from "../foundation/collections.js";
import { clock } from "../foundation/clock.js";
import { Format } from "../foundation/format.js";
import { Shell } from "./shell_core.js";

export function termsScreen(app) {
  const s = Collections.settings;
  const accepted = s.termsAccepted;
  const agree = (e) => {
    e.preventDefault();
    const form = e.target.closest("form");
    if (!form.querySelector("#terms-ok").checked) return app.toast("Check the box to agree first.");
    s.termsAccepted = Shell.termsAcceptance(form.querySelector("#terms-name").value.trim(), clock(0).today);
    app.saveSettings();
    if (!s.setupDone) return app.go("setup/0");
    const lead = app.pendingLead;
    app.pendingLead = null;
    app.go(lead ?? "");
  };
  return html`<section class="card narrow">
    <h1>Before you start</h1>
    ${Shell.disclaimer().map(
      ({ title, text }) =>
        html`<h3>${title}</h3>
          <p>${text}</p>`,
    )}
    ${
      accepted
        ? html`<p class="pill ok">
            Accepted ${Format.date(accepted.date)}${accepted.by ? ` by ${accepted.by}` : ""}
          </p>`
        : html`<form @submit=${agree}>
            <label class="check"
              ><input type="checkbox" id="terms-ok" /> I understand the prices are only a guideline that I
              must check myself, and that the maker is not liable for my bids.</label
            >
            <label class="field"
              ><span class="field-label">Your name</span><input id="terms-name" autocomplete="name"
            /></label>
            <button class="btn primary big" type="submit">I agree</button>
          </form>`
    }
  </section>`;
}
