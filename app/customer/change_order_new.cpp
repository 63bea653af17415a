/*
 * Creates change orders. coMigrate rewrites legacy entries, those with neither a number nor a
 * kind, into Approved lump sums whose override equals their old amount. The other actions call
 * coMigrate before touching the list. coNew migrates the same way, then appends a synced Draft
 * numbered after the highest existing number.
 */
#include <algorithm>
#include <string>

#include "customer/billing.h"
#include "customer/change_orders.h"
#include "foundation/ids.h"
#include "foundation/moment.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"

namespace qv::Billing {
namespace {

// Legacy entry test: an object with neither no nor kind set.
bool oldEntry(const Json& co) {
  return co.is_object() && blank(field(co, "no")) && blank(field(co, "kind"));
}

}  // namespace

// An old entry's id is made of the job's own stamp and its position, so
// every window that opens the job gives it the same id.
Json coMigrate(const Json& job, const Json& env) {
  const Json& cos = field(job, "changeOrders");
  // Without legacy entries, the job comes back as given.
  if (!cos.is_array() || std::none_of(cos.begin(), cos.end(), oldEntry)) return job;
  Json out = job;
  // A negative or missing updated stamp counts as 0, so the id prefix is always defined.
  const std::string stamp = base36(static_cast<uint64_t>(std::max(0.0, N(field(job, "updated")))));
  const std::string date =
      textOf(field(job, "date")).empty() ? textOf(field(env, "today")) : textOf(field(job, "date"));
  // i is the position in the whole list, so ids and numbers follow list order. For example, the
  // third entry becomes no 3, with an id ending in 2.
  for (size_t i = 0; i < out["changeOrders"].size(); ++i) {
    Json& co = out["changeOrders"][i];
    if (!oldEntry(co)) continue;
    const std::string title = textOf(field(co, "desc")).empty() ? "Extra work" : textOf(field(co, "desc"));
    const double amount = N(field(co, "amount"));
    // The old amount becomes params.override, so coCalc prices the entry at exactly that amount;
    // desc and amount are kept beside the new fields.
    co = {{"id", "co" + stamp + std::to_string(i)},
          {"no", static_cast<int>(i) + 1},
          {"date", date},
          {"approvedDate", date},
          {"kind", "add"},
          {"trade", field(job, "trade")},
          {"title", title},
          {"reason", "Customer request"},
          {"detail", ""},
          {"lines", Json::array()},
          {"params", {{"override", amount}}},
          {"days", ""},
          {"billing", "Due when signed"},
          {"status", "Approved"},
          {"showBreakdown", false},
          {"amount", amount},
          {"tax", 0},
          {"desc", title}};
  }
  return out;
}

Json coNew(const Json& job, const Json& settings, const Json& env, const std::string& kind) {
  Json out = coMigrate(job, env);
  if (!out["changeOrders"].is_array()) out["changeOrders"] = Json::array();
  double highest = 0;
  // Numbers continue from the highest present, so 1 and 3 give 4; gaps left by deleted entries are
  // not reused.
  for (const Json& co : out["changeOrders"]) highest = std::max(highest, N(field(co, "no")));
  Moment m = Moment::from(env);
  const std::string& trade = textOf(field(job, "trade"));
  // Any kind other than "new" becomes "add".
  Json co = {{"id", Ids::changeOrder(m)},
             {"no", static_cast<int>(highest) + 1},
             {"date", m.today()},
             {"kind", kind == "new" ? "new" : "add"},
             {"trade", trade},
             {"title", ""},
             {"reason", "Customer request"},
             {"detail", ""},
             {"lines", Json::array()},
             {"params", coParams(trade, job, settings)},
             {"days", ""},
             {"billing", "Due when signed"},
             {"status", "Draft"},
             {"showBreakdown", truthy(field(field(settings, "co"), "showBreakdown"))}};
  // Synced against the job as passed in, before the entry joins the list.
  co = coSync(co, job, settings);
  const std::string id = textOf(co["id"]);
  out["changeOrders"].push_back(std::move(co));
  // Returns the new id alongside the job so the entry can be opened.
  return {{"job", std::move(out)}, {"id", id}, {"notice", ""}};
}

}  // namespace qv::Billing
