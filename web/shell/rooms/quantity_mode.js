// Room trades, the rooms step in quantity mode: "How you measure", and the
// job measured as a takeoff by area (a building, floor, unit type or phase),
// each area a card of rate-book lines with the quantities typed for them.
// What the screen shows and every change to the takeoff are the core's
// (`Trades.takeoffView`, `Trades.editTakeoff`); quantities are plain job
// fields and save as they are typed.
import { html } from "../../vendor/lit-html.js";
import { live } from "../../vendor/directives/live.js";
import { Collections } from "../../foundation/collections.js";
import { Trades } from "../../pricing/trades.js";
import { Live } from "../live.js";
import { field } from "../fields.js";

export function takeoffView(app, job) {
  return Trades.takeoffView(job, Collections.settings, app.live?.est?.areas ?? null);
}

// A change that moves lines or areas: the step is drawn again at once. A
// refused one puts the screen back as it was.
function edit(app, change, then) {
  const out = Trades.editTakeoff(app.cur, Collections.settings, change);
  if (out?.error) {
    app.toast(out.error);
    return app.redraw();
  }
  app.setJob("takeoff", out, (j, fields) => Object.assign(j, fields), { redraw: true });
  if (then) requestAnimationFrame(then);
}

export function measureChoice(app, job, view) {
  return field({
    key: `${job.id}.qmode`,
    label: view.label,
    kind: "chips",
    options: view.choices,
    value: job.qmode === "Y" ? "Y" : "",
    onValue: (v) => edit(app, { do: "mode", on: v === "Y" }),
  });
}

function lineOptions(view, entry) {
  const options = view.lines.map((l) => ({ value: String(l.i), label: l.name }));
  if (entry.line && !view.lines.some((l) => l.i === entry.line.i)) {
    options.push({ value: String(entry.line.i), label: entry.line.name });
  }
  return [{ value: "", label: "Pick a line…" }, ...options];
}

function takeoffLine({ app, job, bind, view }, entry) {
  const at = entry.at;
  const unit = entry.line?.unit;
  return html`<div class="takeoff-line" data-at=${at}>
    ${field({
      key: `${job.id}.takeoff.${at}.i`,
      label: "Line",
      kind: "select",
      options: lineOptions(view, entry),
      value: entry.line ? String(entry.line.i) : "",
      onValue: (v) => edit(app, { do: "pick", at, i: v }),
    })}
    ${bind(`takeoff.${at}.qty`, unit ? `Quantity (${unit})` : "Quantity", "num")}
    <button
      type="button"
      class="btn ghost small remove-line"
      aria-label="Remove line"
      @click=${() => edit(app, { do: "removeLine", at })}
    >
      Remove
    </button>
  </div>`;
}

function areaCard(ctx, area, n) {
  const { app } = ctx;
  const rename = (e) => {
    const to = e.target.value;
    if (to !== area.name) edit(app, { do: "renameArea", area: area.name, to });
  };
  const remove = async () => {
    const yes = await app.ask(`Remove ${area.name}? Its lines and quantities go with it.`, "Remove");
    if (yes) edit(app, { do: "removeArea", area: area.name });
  };
  const addLine = () =>
    edit(app, { do: "addLine", area: area.name }, () => {
      const lines = document.querySelectorAll(`[data-area="${CSS.escape(area.name)}"] .takeoff-line select`);
      lines[lines.length - 1]?.focus();
    });
  return html`<article class="room-card area-card" data-area=${area.name}>
    <header class="room-head">
      <div class="field">
        <label class="field-main"
          ><span class="field-label">Area name</span
          ><input type="text" autocomplete="off" .value=${live(area.name)} @change=${rename}
        /></label>
      </div>
      <div class="room-actions">
        <button type="button" class="btn danger small" @click=${remove}>Remove</button>
      </div>
    </header>
    <div class="takeoff-lines">${area.entries.map((entry) => takeoffLine(ctx, entry))}</div>
    <p class="room-line area-line">
      <button type="button" class="btn ghost small add-line" @click=${addLine}>+ Add line</button>
      ${Live.span("area-share", (c) => c.shares?.[n] ?? "")}
    </p>
  </article>`;
}

export function quantityMode({ app, job, bind, view }) {
  const addArea = () =>
    edit(app, { do: "addArea" }, () => document.querySelector(".area-card:last-of-type input")?.focus());
  return html`<p class="hint">${view.hint}</p>
    <p class="qmode-note">${view.note}</p>
    <div class="rooms areas">${view.areas.map((area, n) => areaCard({ app, job, bind, view }, area, n))}</div>
    <button type="button" class="btn add-room add-area" @click=${addArea}>+ Add area</button>`;
}
