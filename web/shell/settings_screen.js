// Settings: the company's own tab and one tab per trade whose numbers the
// contractor edits here. Each field saves at once; the computed lines follow
// each keystroke.
import { html } from "../vendor/lit-html.js";
import { tradeSettings, tradeSettingsContext } from "./rooms/trade_settings.js";
import { companySettings } from "./company_settings.js";

// The tabs built so far, by route key; the company's own comes first.
export const SETTINGS_TABS = [
  { key: "company", label: "Your company", view: companySettings, context: () => ({}) },
  { key: "paint", label: "Interior paint", view: tradeSettings, context: tradeSettingsContext },
];

const tabOf = (key) => SETTINGS_TABS.find((t) => t.key === key) ?? SETTINGS_TABS[0];

export const settingsContext = (key) => tabOf(key).context(tabOf(key).key);

export function settingsScreen(app, key) {
  const here = tabOf(key);
  return html`<section class="card settings">
    <h1>Settings</h1>
    <nav class="step-links" aria-label="Settings">
      ${SETTINGS_TABS.map(
        (t) =>
          html`<a
            href="#/settings/${t.key}"
            class=${t === here ? "on" : ""}
            aria-current=${t === here ? "page" : "false"}
            >${t.label}</a
          >`,
      )}
    </nav>
    ${here.view(app, here.key, here.label)}
  </section>`;
}
