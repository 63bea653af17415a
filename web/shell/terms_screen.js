// The disclaimer: read and accepted once per company.
import { html } from "../vendor/lit-html.js";
import { Collections } from "../foundation/collections.js";
import { clock } from "../foundation/clock.js";
import { Format } from "../foundation/format.js";

const STATEMENTS = [
  [
    "A guideline, not a guarantee",
    "Prices come from your own rates and the answers you give. They are a starting point for your bid.",
  ],
  [
    "You fill in and check every input",
    "Measurements, rates, margins and answers are yours. Check each one before you send a price.",
  ],
  [
    "Your bids are your decision",
    "You decide what to charge. Review every estimate before a customer sees it.",
  ],
  [
    "No liability for bids",
    "The maker of Quorvane is not liable for the bids you send or the work you take on.",
  ],
  ["Not professional advice", "Nothing here is legal, tax, engineering or accounting advice."],
];

export function termsScreen(app) {
  const s = Collections.settings;
  const accepted = s.termsAccepted;
  const agree = (e) => {
    e.preventDefault();
    const form = e.target.closest("form");
    if (!form.querySelector("#terms-ok").checked) return app.toast("Check the box to agree first.");
    s.termsAccepted = {
      version: 1,
      date: clock(0).today,
      name: form.querySelector("#terms-name").value.trim(),
    };
    app.saveSettings();
    if (!s.setupDone) return app.go("setup/0");
    const lead = app.pendingLead;
    app.pendingLead = null;
    app.go(lead ?? "");
  };
  return html`<section class="card narrow">
    <h1>Before you start</h1>
    ${STATEMENTS.map(
      ([h, p]) =>
        html`<h3>${h}</h3>
          <p>${p}</p>`,
    )}
    ${
      accepted
        ? html`<p class="pill ok">
            Accepted ${Format.date(accepted.date)}${accepted.name ? ` by ${accepted.name}` : ""}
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
