/*
 * Builds the change orders step: the migrated job, a row per entry, the contract totals and, when
 * openId matches an entry, its editor. The original contract is the price of the estimate option
 * that optionOf picks. Approved amounts add to it, while Draft and Sent ones are only shown as
 * waiting.
 */
#include "customer/billing.h"
#include "customer/billing_parts.h"
#include "customer/billing_screens.h"
#include "customer/change_orders.h"
#include "foundation/format.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"

namespace qv::Billing {
namespace {

std::string statusOf(const Json& co) {
  const std::string& s = textOf(field(co, "status"));
  return s.empty() ? "Approved" : s;
}

// List row with the number as "#n", a fallback title and, once billed, the invoice number.
Json listRow(const Json& co) {
  const std::string& title = textOf(field(co, "title"));
  // Built by appending: GCC 12 misreads "literal" + std::string as an overflowing copy.
  std::string no = "#";
  no.append(numberText(field(co, "no")));
  Json row = {{"id", field(co, "id")},
              {"no", no},
              {"title", title.empty() ? "Untitled change" : title},
              {"date", Format::date(textOf(field(co, "date")))},
              {"kind", field(co, "kind") == "new" ? "New scope" : "Added scope"},
              {"reason", textOf(field(co, "reason"))},
              {"amount", Format::moneyCents(N(field(co, "amount")))},
              {"status", statusOf(co)}};
  if (!blank(field(co, "invoiced"))) row["invoice"] = "Invoice #" + numberText(field(co, "invoiced"));
  return row;
}

}  // namespace

Json changeOrdersStep(const Json& job, const Json& settings, const Json& env, const std::string& openId) {
  // The migrated job is returned so legacy entries keep the ids the rows and editor were built
  // with.
  const Json migrated = coMigrate(job, env);
  const Json est = estimateOf(migrated, settings, env);
  const Json option = optionOf(migrated, est);
  const double original = N(field(option, "price"));
  double approved = 0, waiting = 0;
  Json rows = Json::array();
  Json open = nullptr;
  for (const Json& co : listOf(field(migrated, "changeOrders"))) {
    rows.push_back(listRow(co));
    const std::string s = statusOf(co);
    // A blank status counts as Approved here too; a Declined entry counts in neither sum.
    if (s == "Approved") approved += N(field(co, "amount"));
    if (s == "Draft" || s == "Sent") waiting += N(field(co, "amount"));
    // The editor is built from the migrated job; an unknown or empty openId leaves it null.
    if (!openId.empty() && textOf(field(co, "id")) == openId)
      open = changeOrderEditor(co, migrated, settings);
  }
  Json totals = Json::array();
  const auto add = [&](const std::string& label, double v) {
    totals.push_back({{"label", label}, {"value", Format::moneyCents(v)}});
  };
  add("Original contract (" + textOf(field(option, "name")) + ")", original);
  add("Approved change orders", approved);
  // The waiting row appears only when it is nonzero.
  if (waiting != 0) add("Waiting for approval", waiting);
  // For example, a 10,000 original with 500 approved and 200 waiting gives 10,500.
  add("Revised contract (before tax)", original + approved);
  return {{"job", migrated},
          {"rows", std::move(rows)},
          {"totals", std::move(totals)},
          {"add", "+ Add to the original scope"},
          {"addNew", "+ Start a new scope"},
          {"editor", std::move(open)}};
}

}  // namespace qv::Billing
