// Settings: every tab drawn from the description the core gives (General,
// Your company, each trade switched on, Account), with the search over all
// of them at the top. Each field saves at once; the few things a tab has
// beyond its fields (the logo and setup file, running set-up again, a room
// trade's crew cost line, testing the account) are drawn here.
import { html } from "../vendor/lit-html.js";
import { Collections } from "../foundation/collections.js";
import { Trades } from "../pricing/trades.js";
import { Live } from "./live.js";
import { SettingsForm } from "./settings_form.js";
import { settingsGroup } from "./settings_fields.js";
import { settingsSearch } from "./settings_search.js";
import { companyPanel } from "./company_settings.js";
import { accountPanel } from "./account_settings.js";
import { setupAgainPanel } from "./wizard_screen.js";

// The live parts of a trade tab: its computed lines (the room trades' crew
// cost), which follow each keystroke.
export const settingsContext = (tab) => ({ view: Trades.settingsView(tab, Collections.settings) });

const crewLine = () => Live.div("result-line crew-line", (c) => c.view?.crewLine ?? "");

// What a tab draws beyond its groups: after one group, or at its end.
function extras(app, tab) {
  if (tab === "general") return { end: setupAgainPanel(app) };
  if (tab === "company") return { end: companyPanel(app) };
  if (tab === "account") return { end: accountPanel(app) };
  return Trades.settingsView(tab, Collections.settings) ? { after: { labor: crewLine() } } : {};
}

export function settingsScreen(app, key) {
  const tabs = SettingsForm.tabs();
  const here = SettingsForm.describe(key ?? "general");
  const more = extras(app, here.key);
  return html`<section class="card settings" data-tab=${here.key}>
    <h1>Settings</h1>
    ${settingsSearch(app)}
    <nav class="step-links" aria-label="Settings">
      ${tabs.map(
        (t) =>
          html`<a
            href="#/settings/${t.key}"
            class=${t.key === here.key ? "on" : ""}
            aria-current=${t.key === here.key ? "page" : "false"}
            >${t.label}</a
          >`,
      )}
    </nav>
    ${here.intro ? html`<p class="hint">${here.intro} Each change saves at once.</p>` : ""}
    ${here.groups.map((g) => settingsGroup(app, here.key, g, more.after?.[g.key] ?? ""))} ${more.end ?? ""}
  </section>`;
}
