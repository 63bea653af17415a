// The job screen frame: folded strip, header, step line, step links,
// summary bar, the step's body and the footer.
import { html } from "../vendor/lit-html.js";
import { Collections } from "../foundation/collections.js";
import { Format } from "../foundation/format.js";
import { Engine } from "../pricing/engine.js";
import { Price } from "../pricing/price.js";
import { Shell } from "./shell_core.js";
import { field, getAt, setAt } from "./fields.js";
import { customerFields } from "./customer_fields.js";
import { priceStep, statusField } from "./price_step.js";
import { proposalStep } from "./proposal_step.js";
import { invoiceStep } from "../customer/invoice_step.js";
import { changeOrdersStep } from "../customer/change_orders_step.js";
import { itemsStep } from "../customer/items_step.js";
import { Live } from "./live.js";
import { ExteriorViews } from "./exterior/index.js";
import { RoomViews } from "./rooms/index.js";
import { Trades } from "../pricing/trades.js";
import { Billing } from "../customer/billing.js";
import { deleteJob } from "./deleting.js";

// The trades' own step views, by trade key and step key.
const TRADE_VIEWS = { exterior: ExteriorViews, paint: RoomViews };
// Lists, picks and dates change what the step shows: drawn again at once.
const REDRAW_AT_ONCE = new Set(["select", "chips", "yn", "date"]);

const TRADE_NAMES = {
  exterior: "Exterior painting",
  paint: "Interior painting",
  simple: "Line-item estimate",
};

function summary(job, s) {
  if (!s.priced) {
    return html`<div class="summary-bar" data-priced="false">
      <span>${s.text}</span> <a href="#/job/${job.id}/${s.step}">${s.link}</a>
    </div>`;
  }
  return html`<div class="summary-bar" data-priced="true">
    <span class="sum-price"><small>${s.label}</small> ${Format.money(s.price)}</span>
    ${
      s.figures
        ? s.figures.map((f) => html`<span><small>${f.label}</small> ${f.value}</span>`)
        : html`${s.deposit != null ? html`<span><small>Deposit</small> ${Format.money(s.deposit)}</span>` : ""}
            <span><small>Hours</small> ${Format.number(s.hours, 1)}</span>`
    }
    ${
      s.checks
        ? html`<a class="checks" href="#/job/${job.id}/price">${s.ready}</a>`
        : html`<span class="ready">${s.ready}</span>`
    }
  </div>`;
}

// The step's body: the trade's view of the step first, else the common view
// (the customer fields on "start", the estimate on "price", the proposal,
// and the billing steps).
// The core lists only steps whose features are built; a job of a trade whose
// screens are not (one from older data) still opens. A view that reads
// `est` gets the live context's estimate, computed then.
function body(app, job, step, live) {
  const bind = (path, label, kind = "text", extra = {}) =>
    field({
      key: `${job.id}.${path}`,
      label,
      kind,
      value: getAt(job, path),
      onValue: (v) =>
        app.setJob(path, v, (j, value) => setAt(j, path, value), { redraw: REDRAW_AT_ONCE.has(kind) }),
      ...extra,
    });
  const view = TRADE_VIEWS[job.trade]?.[step];
  if (view) {
    return view({
      app,
      job,
      get est() {
        return live.est;
      },
      bind,
    });
  }
  switch (step) {
    case "start":
      return html`${customerFields(bind)} ${statusField(app, job)}`;
    case "price":
      return priceStep(app, job);
    case "proposal":
      return proposalStep(app, job);
    case "items":
      return itemsStep(app, job, bind);
    case "invoice":
      return invoiceStep(app, job);
    case "changes":
      return changeOrdersStep(app, job);
    default:
      return html`<p class="hint">Nothing to fill in on this step yet.</p>`;
  }
}

// A line-item job is priced by billing: the pricing entry has no engine for it.
function estimateOf(job, settings, env) {
  return job.trade === "simple" ? Billing.estimate(job, settings, env) : Price.estimate(job, settings, env);
}

// What the live parts of the job screen are drawn from: the job, the summary
// bar and the trade's screen texts, from one call of the core with the
// settings it keeps. The live parts don't draw the estimate, so it crosses
// from the core only when a view reads `est`. On the Price step the call
// also gives the step itself, drawn from the same estimate.
export function liveContext(app) {
  const job = app.cur;
  const env = Price.env(job);
  const settings = Price.keptSettings();
  let state;
  try {
    if (app.step === "price" && !TRADE_VIEWS[job.trade]?.price) {
      state = { ...Price.stepState(job, settings, env), texts: {} };
    } else if (job.trade === "exterior") {
      state = Engine.screenLive(job, settings, env);
    } else if (TRADE_VIEWS[job.trade] === RoomViews) {
      state = Trades.screenLive(job, settings, env);
    } else if (job.trade === "simple") {
      state = { bar: Billing.itemsBar(job, settings, env), texts: {} };
    } else {
      const est = estimateOf(job, settings, env);
      state = { est, bar: Shell.summaryBar(job, est, env.project), texts: {} };
    }
  } catch {
    state = { est: {}, bar: Shell.summaryBar(job, {}, env.project), texts: {} };
  }
  const context = { job, ...state };
  if (!("est" in context)) {
    let est;
    Object.defineProperty(context, "est", {
      enumerable: true,
      get() {
        if (est === undefined) {
          try {
            est = estimateOf(job, settings, env);
          } catch {
            est = {};
          }
        }
        return est;
      },
    });
  }
  Object.defineProperty(app, "est", { configurable: true, enumerable: true, get: () => context.est });
  return context;
}

// The whole job screen; its live parts are filled from `liveContext` once
// it is drawn (see Live).
export function jobScreen(app, step) {
  Live.reset();
  const { job } = app.live;
  const steps = Shell.stepsFor(job);
  const i = Math.max(
    0,
    steps.findIndex((s) => s.key === step),
  );
  const here = steps[i];
  const prev = steps[i - 1];
  const next = steps[i + 1];
  const trade = TRADE_NAMES[job.trade] ?? job.trade;
  const project = job.projectId ? Collections.projects.find((p) => p.id === job.projectId) : null;
  return html`
    <div class="job-strip">
      <details class="strip-steps" .open=${false}>
        <summary>${i + 1}. ${here.label}</summary>
        <nav aria-label="All steps">
          ${steps.map(
            (s, n) =>
              html`<a href="#/job/${job.id}/${s.key}" class=${s.key === here.key ? "on" : ""}
                >${n + 1}. ${s.label}</a
              >`,
          )}
        </nav>
      </details>
      ${Live.span("strip-name", (c) => c.job.customer || "New estimate")}
      ${Live.span("strip-price", (c) => (c.bar.priced ? Format.money(c.bar.price) : ""))}
    </div>
    <header class="job-head">
      <h1>${Live.span("", (c) => c.job.customer || "New estimate")} · ${trade}</h1>
      ${
        project
          ? html`<p class="banner">
              Part of a multi-scope project
              (${(project.scopes ?? [])
                .map((id) => TRADE_NAMES[Collections.jobs.find((j) => j.id === id)?.trade] ?? "")
                .join(" + ")})
              · <a href="#/project/${project.id}">Open project</a>
            </p>`
          : ""
      }
      <p class="step-line">Step ${i + 1} of ${steps.length} · ${here.label}</p>
      <div
        class="progress"
        role="progressbar"
        aria-valuemin="0"
        aria-valuemax=${steps.length}
        aria-valuenow=${i + 1}
      >
        <span style="width:${((i + 1) / steps.length) * 100}%"></span>
      </div>
      <nav class="step-links" aria-label="Steps">
        ${steps.map(
          (s) =>
            html`<a
              href="#/job/${job.id}/${s.key}"
              class=${s.key === here.key ? "on" : ""}
              aria-current=${s.key === here.key ? "step" : "false"}
              >${s.label}</a
            >`,
        )}
      </nav>
      ${Live.div("summary-slot", (c) => summary(c.job, c.bar))}
    </header>
    <section class="card step-body" data-step=${here.key}>${body(app, job, here.key, app.live)}</section>
    <footer class="step-foot">
      ${prev ? html`<a class="btn ghost" href="#/job/${job.id}/${prev.key}">← ${prev.label}</a>` : html`<span></span>`}
      ${next ? html`<a class="btn primary" href="#/job/${job.id}/${next.key}">${next.label} →</a>` : ""}
    </footer>
    <p class="job-delete">
      <button class="btn danger" @click=${() => deleteJob(app, job)}>Delete job</button>
    </p>
  `;
}
