// The job screen frame: folded strip, header, step line, step links,
// summary bar, the step's body and the footer.
import { html } from "../vendor/lit-html.js";
import { Collections } from "../foundation/collections.js";
import { Format } from "../foundation/format.js";
import { Price } from "../pricing/price.js";
import { Shell } from "./shell_core.js";
import { field, getAt, setAt } from "./fields.js";
import { priceStep, statusField } from "./price_step.js";

const TRADE_NAMES = { exterior: "Exterior painting", simple: "Line-item estimate" };

function estimateOf(job) {
  try {
    return Price.estimate(job, Collections.settings, Price.env(job));
  } catch {
    return {};
  }
}

function summary(job, s) {
  if (!s.priced) {
    return html`<div class="summary-bar" data-priced="false">
      <span>${s.text}</span> <a href="#/job/${job.id}/${s.step}">${s.link}</a>
    </div>`;
  }
  return html`<div class="summary-bar" data-priced="true">
    <span class="sum-price"><small>${s.label}</small> ${Format.money(s.price)}</span>
    ${s.deposit != null ? html`<span><small>Deposit</small> ${Format.money(s.deposit)}</span>` : ""}
    <span><small>Hours</small> ${Format.number(s.hours, 1)}</span>
    ${
      s.checks
        ? html`<a class="checks" href="#/job/${job.id}/price">${s.ready}</a>`
        : html`<span class="ready">${s.ready}</span>`
    }
  </div>`;
}

// The common view of a step: the customer fields on "start", the estimate
// on "price"; the other steps' screens come with their features.
function body(app, job, step) {
  const bind = (path, label, kind = "text", extra = {}) =>
    field({
      key: `${job.id}.${path}`,
      label,
      kind,
      value: getAt(job, path),
      onValue: (v) => app.setJob(path, v, (j, value) => setAt(j, path, value)),
      ...extra,
    });
  switch (step) {
    case "start":
      return html`${bind("customer", "Customer")} ${bind("phone", "Mobile phone", "tel")}
      ${bind("email", "Email", "email")} ${bind("address", "Property address")}
      ${bind("date", "Proposal date", "date")} ${statusField(app, job)}`;
    case "measure":
      return html`${bind("listing.living", "Living area (sf)", "num")}
      ${bind("listing.stories", "Stories", "num")} ${bind("listing.year", "Year built", "num")}
      ${bind("wallOverride", "Paintable wall area (sf)", "num")}
      ${(job.sides ?? []).map(
        (side, i) =>
          html`<fieldset class="side">
            <legend>${side.name}</legend>
            ${bind(`sides.${i}.len`, "Length (ft)", "num")} ${bind(`sides.${i}.h`, "Wall height (ft)", "num")}
          </fieldset>`,
      )}`;
    case "price":
      return priceStep(app, job);
    default:
      return html`<p class="hint">Nothing to fill in on this step yet.</p>`;
  }
}

export function jobScreen(app, step) {
  const job = app.cur;
  const est = estimateOf(job);
  app.est = est;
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
  const bar = Shell.summaryBar(job, est, project ?? null);
  const closeout = here.key === "closeout";
  return html`
    <div class="job-strip" aria-hidden="true">
      <span>${i + 1}. ${here.label}</span><span>${job.customer || "New estimate"}</span
      ><span>${bar.priced ? Format.money(bar.price) : ""}</span>
    </div>
    <header class="job-head">
      <h1>${job.customer || "New estimate"} · ${trade}</h1>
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
      ${summary(job, bar)}
    </header>
    <section class="card step-body" data-step=${here.key}>${body(app, job, here.key)}</section>
    <footer class="step-foot">
      ${prev ? html`<a class="btn ghost" href="#/job/${job.id}/${prev.key}">← ${prev.label}</a>` : html`<span></span>`}
      ${
        closeout
          ? html`<button class="btn primary">${job.closeout ? "Update close-out" : "Mark job done"}</button>`
          : next
            ? html`<a class="btn primary" href="#/job/${job.id}/${next.key}">${next.label} →</a>`
            : ""
      }
    </footer>
  `;
}
