// Settings → a room trade's tab: labor, costs and profit, proposal and
// market check, default paints, Good / Better / Best, job factors, the rate
// book and reset. The crew cost line and the per-day figures are the core's.
import { html } from "../../vendor/lit-html.js";
import { Collections } from "../../foundation/collections.js";
import { Trades } from "../../pricing/trades.js";
import { Live } from "../live.js";
import { field, getAt, setAt } from "../fields.js";
import { rateBook } from "./rate_book.js";

const SHEENS = ["Flat", "Matte", "Eggshell", "Satin", "Semi-gloss", "Gloss"];
const NUMERIC = new Set(["num", "money", "pct"]);

export function tradeSettingsContext(key) {
  return { key, view: Trades.settingsView(key, Collections.settings), perDayErrors };
}

// A per-day figure the core refused, by line, until that line is typed again.
const perDayErrors = new Map();

// A field bound to the trade's settings; a number that doesn't parse is
// ignored, so a half-typed figure never wipes the saved one.
export function settingsBinder(app, key) {
  const base = `trades.${key}`;
  return (path, label, kind = "num", extra = {}) =>
    field({
      key: `settings.${base}.${path}`,
      label,
      kind,
      value: getAt(Collections.settings, `${base}.${path}`),
      onValue: (v) => {
        if (NUMERIC.has(kind) && v === "") return;
        app.setSettings((s) => setAt(s, `${base}.${path}`, v), { redraw: kind === "select" });
      },
      ...extra,
    });
}

const grid = (items) => html`<div class="grid wide">${items}</div>`;

function labor(bind, t) {
  return html`<h2 class="group">Labor</h2>
    ${grid([
      bind("wages.lead", t.wages?.leadLabel, "money"),
      bind("wages.helper", t.wages?.helperLabel, "money"),
      bind("wages.share", "Share of hours worked by the helper", "pct"),
      bind("wages.burden", "Labor burden", "pct"),
      bind("hpd", "Hours per crew-day"),
      bind("crew", "Default crew size"),
    ])}
    ${Live.div("result-line crew-line", (c) => c.view?.crewLine ?? "")}`;
}

function costs(bind) {
  return html`<h2 class="group">Materials, costs and profit</h2>
    ${grid([
      bind("akf", "Material price factor"),
      bind("waste", "Waste / overage (lines flagged W)", "pct"),
      bind("base", "Base cost per job ($)", "money"),
      bind("oh", "Overhead per job ($)", "money"),
      bind("cont", "Contingency", "pct"),
      bind("sales", "Sales / payment / admin", "pct"),
      bind("margin", "Target margin (Good)", "pct"),
      bind("walk", "Walk-away margin", "pct"),
      bind("minp", "Minimum price ($)", "money"),
      bind("mingp", "Minimum gross profit ($)", "money"),
      bind("gpday", "Gross profit per crew-day target ($)", "money"),
      bind("round", "Round prices to nearest", "money"),
    ])}`;
}

function proposal(bind, d, t) {
  const paint = t.paintAssump
    ? [
        bind("paintAssump.lfPerGal", "Trim and base per gallon (LF)"),
        bind("paintAssump.galPerDoor", "Gallons per door"),
        bind("paintAssump.galPerWin", "Gallons per window trim"),
        bind("paintAssump.quartShare", "A quart costs (share of a gallon)", "pct"),
      ]
    : [];
  return html`<h2 class="group">Proposal and market check</h2>
    ${grid([
      bind("dep", "Deposit", "pct"),
      bind("cush", "Deposit cushion over materials", "pct"),
      bind("valid", "Quote valid for (days)"),
      bind("mlo", `Market low ($ per ${d.unitLabel})`, "money"),
      bind("mhi", `Market high ($ per ${d.unitLabel})`, "money"),
      ...paint,
    ])}`;
}

function defaultPaints(bind, t) {
  if (!t.paintDefaults) return "";
  return html`<h2 class="group">Default paints</h2>
    <p class="hint">A paint left without a price on a job is priced from these.</p>
    ${t.paintDefaults.map(
      (p, i) =>
        html`<fieldset class="side settings-box">
          <legend>P${i + 1} · ${p.use}</legend>
          <div class="grid paint-fields">
            <div class="wide-cell">${bind(`paintDefaults.${i}.product`, "Product / line", "text")}</div>
            ${bind(`paintDefaults.${i}.sheen`, "Sheen", "select", {
              options: SHEENS.map((s) => ({ value: s, label: s })),
            })}
            ${bind(`paintDefaults.${i}.price`, "Price per gallon", "money")}
            ${bind(`paintDefaults.${i}.coverage`, "Coverage (sf/gal)")}
            ${bind(`paintDefaults.${i}.coats`, "Coats")}
          </div>
        </fieldset>`,
    )}`;
}

function tiers(bind, t) {
  return html`<h2 class="group">Good / Better / Best</h2>
    ${(t.tiers ?? []).map(
      (tier, i) =>
        html`<fieldset class="side settings-box">
          <legend>${tier.name}</legend>
          ${bind(`tiers.${i}.desc`, "Description", "textarea")}
          <div class="grid">
            ${bind(`tiers.${i}.matMult`, "Product material ×")}
            ${bind(`tiers.${i}.marginAdd`, "Margin add", "pct")}
            ${bind(`tiers.${i}.warranty`, "Warranty (years)")}
          </div>
        </fieldset>`,
    )}`;
}

function factors(bind, d, t) {
  return html`<h2 class="group">Job factors</h2>
    ${d.factors.map(
      (f) =>
        html`<fieldset class="side settings-box">
          <legend>${f.title}</legend>
          ${(t.factors?.[f.key] ?? []).map(
            (o, n) =>
              html`<div class="factor-row">
                <span class="factor-name">${o[0]}</span>
                ${bind(`factors.${f.key}.${n}.1`, "Labor ×")} ${bind(`factors.${f.key}.${n}.2`, "Material ×")}
              </div>`,
          )}
        </fieldset>`,
    )}`;
}

async function reset(app, key, label) {
  const yes = await app.ask(
    `Reset ${label} to the starting values? Your wages, rates, paints and factors for this trade are replaced.`,
    "Reset",
  );
  if (!yes) return;
  perDayErrors.clear();
  app.setSettings((s) => setAt(s, `trades.${key}`, Trades.roomDefaults(key)), { redraw: true });
  app.toast(`${label} settings are back to the starting values.`);
}

export function tradeSettings(app, key, label) {
  const d = Trades.describe(key);
  const t = Collections.settings.trades?.[key] ?? {};
  const bind = settingsBinder(app, key);
  const view = Trades.settingsView(key, Collections.settings);
  const refresh = () => Live.fill(tradeSettingsContext(key));
  return html`<div class="trade-settings" data-trade=${key}>
    <p class="hint">
      Every ${d.trade.toLowerCase()} job is priced with these numbers. Each change saves at once.
    </p>
    ${labor(bind, t)} ${costs(bind)} ${proposal(bind, d, t)} ${defaultPaints(bind, t)} ${tiers(bind, t)}
    ${factors(bind, d, t)} ${rateBook({ app, key, d, t, bind, view, perDayErrors, refresh })}
    <h2 class="group">Start over</h2>
    <button type="button" class="btn danger" @click=${() => reset(app, key, label)}>Reset to defaults</button>
  </div>`;
}
