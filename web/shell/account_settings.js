// Settings → Account beyond the fields the core describes: "Test
// connection", which signs in to the account service with what is typed.
import { html } from "../vendor/lit-html.js";
import { Core } from "../foundation/core.js";
import { Collections } from "../foundation/collections.js";
import { ServiceClient } from "../foundation/service_client.js";

const checkTakes = Core.fn("Account.checkTakes");
const checked = Core.fn("Account.checked");

// The last test's sentence, kept while Settings is redrawn.
const test = { busy: false, ok: false, message: "" };

async function testConnection(app) {
  Object.assign(test, { busy: true, message: "" });
  app.redraw();
  const outcome = await ServiceClient.call(
    "/api/account/check",
    {},
    { feature: "account", take: checkTakes() },
  );
  Object.assign(test, { busy: false }, checked(outcome, Collections.settings));
  app.redraw();
}

export function accountPanel(app) {
  return html`<div class="row account-test">
    <button
      class="btn ghost"
      ?disabled=${test.busy}
      aria-busy=${test.busy ? "true" : "false"}
      @click=${() => testConnection(app)}
    >
      Test connection
    </button>
    <p class="hint account-result ${test.ok ? "good" : "bad"}" role="status">${test.message}</p>
  </div>`;
}
