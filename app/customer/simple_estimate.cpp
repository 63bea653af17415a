/*
 * Prices a simple line-item job and marks a job as a quick invoice. Each line's amount is qty ×
 * price rounded to cents, and taxable amounts are summed into a tax base. The deposit comes from
 * the job's depPct or the settings' simple dep, and tax is the base times the rate. The result
 * holds the same single option three times and flags the estimate as single. quickInvoiceJob sets
 * a job to sold, simple and quick invoice, with "Price" as the sold option.
 */
#include <algorithm>

#include "customer/billing.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"

namespace qv::Billing {

// An explicit boolean tax box wins, and any other non-blank value is read for truthiness.
// Otherwise a line is taxed only when the settings' tax mode is "all".
bool lineTaxable(const Json& line, const Json& settings) {
  const Json& box = field(line, "tax");
  if (box.is_boolean()) return box.get<bool>();
  if (!blank(box)) return truthy(box);
  return field(field(settings, "tax"), "mode") == "all";
}

Json simpleEstimate(const Json& job, const Json& settings) {
  Json lines = Json::array();
  double price = 0, base = 0;
  bool someUntaxed = false;
  for (const Json& line : listOf(field(job, "items"))) {
    // A blank qty counts as 1.
    const double qty = blank(field(line, "qty")) ? 1 : N(field(line, "qty"));
    const double amount = Engine::ROUND(qty * N(field(line, "price")), 2);
    const std::string& desc = textOf(field(line, "desc"));
    // A line with no description and a zero amount is skipped entirely.
    if (desc.empty() && amount == 0) continue;
    const bool taxed = lineTaxable(line, settings);
    price += amount;
    if (taxed) {
      base += amount;
    } else {
      someUntaxed = true;
    }
    lines.push_back({{"name", desc},
                     {"desc", desc},
                     {"qty", qty},
                     {"unit", textOf(field(line, "unit"))},
                     {"price", N(field(line, "price"))},
                     {"amount", amount},
                     {"taxable", taxed}});
  }
  price = Engine::ROUND(price, 2);
  base = Engine::ROUND(base, 2);
  const Json& ownPct = field(job, "depPct");
  const double pct = N(blank(ownPct) ? field(field(settings, "simple"), "dep") : ownPct);
  // A credit or discount total asks for no deposit.
  const double deposit = std::clamp(Engine::ROUND(price * pct, 2), 0.0, std::max(price, 0.0));
  const bool on = taxOn(settings);
  // Only the taxable base is taxed: a base of 1000 at rate 0.08 gives 80.
  const double tax = on ? Engine::ROUND(base * N(field(field(settings, "tax"), "rate")), 2) : 0;
  const Json option = {{"name", "Price"}, {"price", price}, {"deposit", deposit}, {"tax", tax}};
  bool hasWork = false;
  for (const Json& l : lines) hasWork = hasWork || N(field(l, "amount")) != 0;
  // There must be a non-zero line and a non-zero total: lines of +100 and -100 total 0 and leave
  // the estimate not ready.
  hasWork = hasWork && price != 0;
  Json checks = Json::array();
  if (!hasWork) checks.push_back({{"label", "Add at least one line with a price"}, {"status", "CHECK"}});
  // The same option is repeated three times, so indexes 0 to 2 all read it.
  return {{"options", Json::array({option, option, option})},
          {"single", true},
          {"lines", std::move(lines)},
          {"price", price},
          {"taxable", base},
          {"tax", tax},
          {"depPct", pct},
          {"deposit", deposit},
          {"someUntaxed", on && someUntaxed && base != 0},
          {"hasWork", hasWork},
          {"checks", std::move(checks)},
          {"ready", hasWork}};
}

Json quickInvoiceJob(const Json& job) {
  Json out = job.is_object() ? job : Json::object();
  out["trade"] = "simple";
  out["quickInvoice"] = true;
  out["status"] = "Sold";
  if (!out["sold"].is_object()) out["sold"] = Json::object();
  out["sold"]["option"] = "Price";
  return out;
}

}  // namespace qv::Billing
