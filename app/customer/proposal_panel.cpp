/*
 * Builds the billing part of the proposal screen: the billing-mode choice, the sold bar and, in
 * milestone mode, one editable row per milestone. Each row shows the milestone's share in percent
 * and its amount for the second option, or for the only one. The amounts come from schedule, and a
 * warning appears when the shares miss 100% by more than kShareSlack.
 */
#include <cmath>

#include "customer/billing.h"
#include "customer/billing_parts.h"
#include "customer/billing_screens.h"
#include "foundation/format.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "foundation/text.h"
#include "pricing/price.h"

namespace qv::Billing {
namespace {

// The shares may miss 100% by a tenth of a point before the editor warns.
constexpr double kShareSlack = 0.001;

// Rows walk the whole list but take a payment only for milestones that pass the same test as kept
// in payment_schedule, which keeps rows and payments aligned. A dropped milestone shows an empty
// amount, and pct is shown times 100, so 0.3 reads 30. Remove is offered only while more than one
// row is left, matching editMilestones.
Json milestoneRows(const Json& list, const Json& payments) {
  Json rows = Json::array();
  size_t paymentAt = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& m = list[i];
    const bool kept = N(field(m, "pct")) > 0 || !textOf(field(m, "name")).empty();
    const Json& p = kept ? itemAt(payments, paymentAt++) : Json(nullptr);
    rows.push_back({{"name", textOf(field(m, "name"))},
                    {"pct", Engine::ROUND(N(field(m, "pct")) * 100, 4)},
                    {"amount", p.is_null() ? "" : Format::money(N(field(p, "amount")))},
                    {"removable", list.size() > 1}});
  }
  return rows;
}

}  // namespace

Json proposalPanel(const Json& job, const Json& settings, const Json& env) {
  const Json est = estimateOf(job, settings, env);
  const std::string mode = billingOf(job, settings);
  Json out = {{"mode", mode},
              {"modes", Json::array({{{"value", "deposit"}, {"label", "Deposit and balance"}},
                                     {{"value", "milestones"}, {"label", "Milestones"}}})},
              {"lineItem", field(job, "trade") == "simple"},
              {"bar", soldBar(job, settings, env)}};
  if (mode != "milestones") return out;
  const Json list = msList(job, settings, est);
  const Json& options = listOf(field(est, "options"));
  const Json better = options.size() > 1 ? options[1] : itemAt(options, 0);
  const bool single = field(est, "single") == true;
  double sum = 0;
  for (const Json& m : list) sum += N(field(m, "pct"));
  std::string warning;
  // The extra 1e-9 stops a sum that is off by exactly 0.001, plus floating-point error, from
  // warning.
  if (std::abs(sum - 1) > kShareSlack + 1e-9) {
    warning = "The percentages add up to " + Format::number(sum * 100, 1) +
              "%. Amounts are spread in proportion, and the last payment takes whatever is left.";
  }
  out["milestones"] = milestoneRows(list, schedule(better, job, settings, est));
  out["amountLabel"] = single ? "Price" : textOf(field(better, "name"));
  out["total"] = Format::percent(sum);
  out["warning"] = warning;
  out["add"] = "+ Add milestone";
  out["reset"] = "Reset to default";
  out["saveDefault"] = "Save as my " + asciiLower(tradeLabel(job)) + " default";
  return out;
}

}  // namespace qv::Billing
