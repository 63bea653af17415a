/*
 * Picks the milestone list a job bills by. It uses the job's own non-empty list first. Failing
 * that, for the job's trade (exterior when empty) it tries a saved default from settings, then
 * msForWork's list from the estimate lines if that is an array, then the built-in table.
 */
#include "customer/billing.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"

namespace qv::Billing {
namespace {

// A saved default is kept as [name, share] pairs.
Json savedDefault(const Json& settings, const std::string& trade) {
  Json out = Json::array();
  for (const Json& pair : listOf(field(field(settings, "milestones"), trade))) {
    out.push_back({{"name", textOf(itemAt(pair, 0))}, {"pct", N(itemAt(pair, 1))}});
  }
  return out;
}

}  // namespace

Json msDefault(const Json& job, const Json& settings, const Json& est) {
  const std::string trade = textOf(field(job, "trade")).empty() ? "exterior" : textOf(field(job, "trade"));
  Json saved = savedDefault(settings, trade);
  if (!saved.empty()) return saved;
  Json work = msForWork(trade, field(est, "lines"), job);
  if (work.is_array()) return work;
  return msBuiltIn(trade);
}

Json msList(const Json& job, const Json& settings, const Json& est) {
  const Json& own = field(job, "milestones");
  if (own.is_array() && !own.empty()) return own;
  return msDefault(job, settings, est);
}

}  // namespace qv::Billing
