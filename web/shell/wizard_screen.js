// The set-up wizard: six steps, each saved as it is typed.
import { html } from "../vendor/lit-html.js";
import { Collections } from "../foundation/collections.js";
import { Setup } from "../foundation/setup.js";
import { CoreError } from "../foundation/core.js";
import { Format } from "../foundation/format.js";
import { Shell } from "./shell_core.js";
import { field, getAt, setAt } from "./fields.js";
import { SettingsForm } from "./settings_form.js";

const STEPS = [
  ["company", "Your company"],
  ["location", "Location"],
  ["tax", "Sales tax"],
  ["trades", "Trades"],
  ["pay", "Pay & profit"],
  ["done", "Finish"],
];
// Only the trades that can be priced count: one switched on but not offered
// would let set-up end with nothing to estimate.
function anyTrade(s) {
  return Shell.offeredTrades(s).some((t) => t.on);
}

export function finishSetup(app) {
  const s = Collections.settings;
  Object.assign(s, Shell.finishSetup(s));
  app.saveSettings();
  app.openWaitingLead({ replace: true });
}

// Settings → General: set-up from its first step again; "Skip for now" and
// "Start estimating" end it as the first time.
export function setupAgainPanel(app) {
  const again = () => {
    Collections.settings = Shell.setupAgain(Collections.settings);
    app.saveSettings();
    app.go("setup/0");
  };
  return html`<h2 class="group">Set-up</h2>
    <p class="hint">
      Walk through the set-up steps again: company, location, sales tax, trades, pay and profit.
    </p>
    <button type="button" class="btn ghost" @click=${again}>Run set-up again</button>`;
}

export function wizardScreen(app, n) {
  const s = Collections.settings;
  let i = Math.min(Math.max(n, 0), STEPS.length - 1);
  if (i > 3 && !anyTrade(s)) {
    history.replaceState(null, "", "#/setup/3");
    i = 3;
    app.toast("Pick at least one scope you offer.");
  }
  const bind = (path, label, kind = "text", extra = {}) =>
    field({
      key: "settings." + path,
      label,
      kind,
      value: getAt(s, path),
      company: path.startsWith("company."),
      onValue: (v) => {
        if (kind !== "text" && kind !== "email" && kind !== "tel" && v === "") return;
        setAt(s, path, v);
        app.saveSettings();
        app.redraw();
      },
      ...extra,
    });
  // Switching a trade or the kind of contractor carries the core's rules
  // (the first crew, the waiting gap, every trade on or off).
  const change = (path, value) => {
    const before = anyTrade(s);
    let next;
    try {
      next = SettingsForm.set(path, value);
    } catch (e) {
      if (!(e instanceof CoreError)) throw e;
      app.toast(e.message);
      return app.redraw();
    }
    Collections.settings = next;
    if (path === "contractorType" && before && !anyTrade(next)) app.toast("Now tick each trade you do.");
    app.saveSettings();
    app.redraw();
  };
  const setTrade = (key, on) => change(`tradesOn.${key}`, on);
  const setType = (type) => change("contractorType", type);
  const margin = s.profit?.targetMargin;
  const bodies = {
    company: () =>
      html`${bind("company.name", "Company name")} ${bind("company.phone", "Phone", "tel")}
        ${bind("company.email", "Email", "email")} ${bind("company.address", "Business address")}
        ${bind("company.preparedBy", "Your name (prepared by)")} ${bind("company.license", "License number")}
        ${bind("company.bond", "Bond")} ${bind("company.insurance", "Insurance")}
        <button
          class="btn ghost"
          @click=${() => Setup.loadFile().then((loaded) => loaded && app.openWaitingLead())}
        >
          Load setup file
        </button>`,
    location: () =>
      html`${bind("location.state", "State")} ${bind("location.city", "Main city")}
      ${bind("location.serviceArea", "Service area")}
      ${bind("location.travelAreas", "Outlying areas (travel charged)")}
      ${bind("location.climate", "Painting season", "chips", {
        options: [
          { value: "short", label: "Short season" },
          { value: "four", label: "Four seasons" },
          { value: "year", label: "Mild all year" },
        ],
      })}`,
    tax: () =>
      html`${bind("tax.mode", "Sales tax", "chips", {
        options: [
          { value: "none", label: "No sales tax on my jobs" },
          { value: "materials", label: "Charge tax on materials" },
          { value: "all", label: "Charge tax on the whole job" },
        ],
      })}
      ${
        s.tax.mode !== "none"
          ? html`${bind("tax.rate", "Tax rate (%)", "pct")} ${bind("tax.label", "Name on proposals")}`
          : ""
      }`,
    trades: () =>
      html`${field({
          label: "What kind of contractor are you?",
          kind: "chips",
          value: s.contractorType,
          options: [
            { value: "specialty", label: "Specialty contractor" },
            { value: "general", label: "General contractor / remodeler" },
          ],
          onValue: setType,
        })}
        <div class="trade-ticks">
          ${Shell.offeredTrades(s).map(
            (t) =>
              html`<label class="check"
                ><input
                  type="checkbox"
                  data-trade=${t.key}
                  .checked=${t.on}
                  @change=${(e) => setTrade(t.key, e.target.checked)}
                />
                ${t.name}</label
              >`,
          )}
        </div>
        ${bind("pricing.laborOnly", "Labor only (the customer buys materials)", "chips", {
          options: [
            { value: true, label: "Yes" },
            { value: false, label: "No" },
          ],
        })}
        ${bind("pricing.onePrice", "One price instead of Good, Better, Best", "chips", {
          options: [
            { value: true, label: "Yes" },
            { value: false, label: "No" },
          ],
        })}`,
    pay: () =>
      html`${field({
        key: "settings.margin",
        label: "Target profit margin (%)",
        kind: "text",
        value: margin == null ? "" : String(Math.round(margin * 1000) / 10),
        onValue: (typed) => {
          Object.assign(s, Shell.applyTargetMargin(s, typed));
          app.saveSettings();
        },
        hint: "The walk-away margin sits 7 points lower.",
      })}`,
    done: () =>
      html`<dl class="summary-list">
          <dt>Company</dt>
          <dd>${s.company.name || "—"}</dd>
          <dt>Location</dt>
          <dd>${[s.location.city, s.location.state].filter(Boolean).join(", ") || "—"}</dd>
          <dt>Tax</dt>
          <dd>${s.tax.mode === "none" ? "No sales tax" : `${Format.rate(s.tax.rate)} on ${s.tax.mode}`}</dd>
          <dt>Trades</dt>
          <dd>
            ${Shell.offeredTrades(s)
              .filter((t) => t.on)
              .map((t) => t.name)
              .join(", ")}
          </dd>
          <dt>Target margin</dt>
          <dd>${margin == null ? "—" : Format.percent(margin)}</dd>
        </dl>
        <button class="btn primary big" @click=${() => finishSetup(app)}>Start estimating</button>`,
  };
  const [key, label] = STEPS[i];
  const nextBlocked = key === "trades" && !anyTrade(s);
  return html`<section class="card narrow wizard">
    <nav class="step-row" aria-label="Set-up steps">
      ${STEPS.map(
        ([, l], j) =>
          html`<a href="#/setup/${j}" class=${j === i ? "on" : ""} aria-current=${j === i ? "step" : "false"}
            >${l}</a
          >`,
      )}
    </nav>
    <h1>${label}</h1>
    ${bodies[key]()}
    <footer class="step-foot">
      ${i > 0 ? html`<a class="btn ghost" href="#/setup/${i - 1}">← Back</a>` : html`<button class="btn ghost" @click=${() => finishSetup(app)}>Skip for now</button>`}
      ${
        i < STEPS.length - 1
          ? nextBlocked
            ? html`<button class="btn primary" disabled>Next →</button>`
            : html`<a class="btn primary" href="#/setup/${i + 1}">Next →</a>`
          : ""
      }
    </footer>
  </section>`;
}
