// Room trades, step "Job questions": the condition factors, the trade's job
// questions with their defaults, the year the home was built, crew size and
// the add-on answer. Specialty
// items are entered room by room on the rooms step.
import { html } from "../../vendor/lit-html.js";
import { Trades } from "../../pricing/trades.js";

const option = (name) => ({ value: name, label: name });

function factorRow(bind, f) {
  return bind(`answers.f_${f.key}`, f.question || f.title, "chips", {
    options: f.options.map((o) => option(o.name)),
    fallback: f.def,
  });
}

function question(bind, q, placeholder) {
  const path = `answers.${q.key}`;
  if (q.kind === "list") {
    return bind(path, q.label, "select", {
      options: [{ value: "", label: placeholder }, ...q.options.map(option)],
      hint: q.hint,
    });
  }
  if (q.kind === "yn") return bind(path, q.label, "yn", { fallback: placeholder, hint: q.hint });
  return bind(path, q.label, q.kind, { placeholder: placeholder ?? "", hint: q.hint });
}

export function jobStep({ app, job, bind }) {
  const d = Trades.describe(job.trade);
  const placeholders = app.live?.placeholders ?? {};
  return html`<h2 class="group">Job conditions</h2>
    ${d.factors.map((f) => factorRow(bind, f))}
    <h2 class="group">Job details</h2>
    <div class="grid wide">
      ${d.jobq.map((q) => question(bind, q, placeholders[q.key]))}
      ${bind("answers.year", "Year built", "num", { hint: "Homes built before 1978 may have lead paint" })}
    </div>
    <h2 class="group">Crew</h2>
    <div class="grid wide">
      ${bind("answers.crewsz", "Crew size (people)", "num", {
        placeholder: placeholders.crewsz ?? "",
        hint: "Schedule only, not price",
      })}
      ${bind("answers.addon", "Add-on to another estimate for this customer?", "yn", {
        fallback: placeholders.addon,
        hint: "Yes = another estimate already carries overhead, minimums and haul",
      })}
    </div>`;
}
