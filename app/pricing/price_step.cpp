/*
 * Builds the Price step view for a job. stepOf either returns a short prompt pointing at the first
 * measuring step or assembles the priced view from the section builders in price_step_parts, all
 * fed one StepContext. step prices the job by itself. stepState prices the job once and hands that
 * single estimate to both the step and the summary bar.
 */
#include "foundation/record_builder.h"
#include "foundation/record_field.h"
#include "pricing/price.h"
#include "pricing/price_step_parts.h"
#include "pricing/summary_bar.h"
#include "records/trades/steps.h"

namespace qv::Price {
namespace {

// Returns the raw key when none of the job's steps carries it, so the link text still names
// something.
std::string stepLabel(const Json& job, const std::string& key) {
  for (const Json& s : Shell::stepsFor(job)) {
    if (field(s, "key") == key) return textOf(field(s, "label"));
  }
  return key;
}

Json notPriced(const Json& job, const std::string& trade) {
  const std::string to = Shell::firstMeasureStep(trade);
  return {{"priced", false},
          {"title", "Not priced yet"},
          {"text", "Enter " + Shell::whatToEnter(trade) +
                       " and Quorvane prices Good, Better and Best for you. Until then, the only number it "
                       "has is your minimum job price."},
          {"go", {{"label", "Go to " + stepLabel(job, to) + " →"}, {"step", to}}}};
}

Json stepOf(const Json& job, const Json& settings, const Json& env, const Json& est) {
  std::string trade = textOf(field(job, "trade"));
  // A job with no trade is treated as exterior, as StepContext's trade field expects.
  if (trade.empty()) trade = "exterior";
  // Without input, only the prompt card is returned and no section builder runs.
  if (!hasInput(job, est)) return notPriced(job, trade);
  // single comes from the estimate's own "single" flag, and gc from forGc with the env's project.
  const StepContext c{
      job, settings, env, est, trade, field(est, "single") == true, forGc(job, field(env, "project"))};
  // Built field by field: a braced list would copy every section.
  return RecordBuilder(10)("priced", true)("choices", choicesSection(c))("lock", lockNote(c))(
             "sent", sentNote(c))("options", optionsSection(c))(
             "guideline", "Guideline only: check every input and price before you send it.")(
             "checks", checksSection(c))("schedule", scheduleSection(c))("breakdown", breakdownSection(c))(
             "lines", linesSection(c))
      .take();
}

}  // namespace

Json step(const Json& job, const Json& settings, const Json& env) {
  return stepOf(job, settings, env, estimate(job, settings, env));
}

Json stepState(const Json& job, const Json& settings, const Json& env) {
  // The estimate is computed once and shared, so the step and the bar always show the same
  // numbers.
  const Json est = estimate(job, settings, env);
  return RecordBuilder(2)("step", stepOf(job, settings, env, est))(
             "bar", Shell::summaryBar(job, est, field(env, "project")))
      .take();
}

}  // namespace qv::Price
