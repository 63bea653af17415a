/*
 * Tax rules shared by billing: whether tax applies, tax on a lump amount, a proportional share of
 * an option's tax, option and change-order tax, and which change orders count.
 */
#include "customer/billing.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "pricing/price.h"

namespace qv::Billing {

bool taxOn(const Json& settings) {
  const Json& tax = field(settings, "tax");
  const Json& mode = field(tax, "mode");
  // Tax is on only with a mode that is non-blank and not "none", and a positive rate.
  return !blank(mode) && mode != "none" && N(field(tax, "rate")) > 0;
}

double lumpTax(double amount, const Json& settings) {
  // Only mode "all" taxes lump amounts.
  if (!taxOn(settings) || field(field(settings, "tax"), "mode") != "all") return 0;
  return Engine::ROUND(amount * N(field(field(settings, "tax"), "rate")), 2);
}

double taxShare(double optionTax, double amount, double price) {
  // Splits tax in proportion: option tax 80 on amount 500 of price 1000 gives 40. A zero price
  // gives 0 rather than dividing by zero.
  return price != 0 ? Engine::ROUND(optionTax * amount / price, 2) : 0;
}

double optionTax(const Json& option, const Json& job, const Json& settings) {
  if (field(job, "trade") == "simple") return N(field(option, "tax"));
  return Price::taxOf(option, textOf(field(job, "trade")), settings);
}

double coTax(const Json& co, const Json& settings) {
  // A change order with lines uses its stored tax; one without lines is taxed as a lump on its
  // amount.
  if (!listOf(field(co, "lines")).empty()) return N(field(co, "tax"));
  return lumpTax(N(field(co, "amount")), settings);
}

bool coCounts(const Json& co) {
  const Json& status = field(co, "status");
  // A change order with a blank status or "Approved" counts.
  return blank(status) || status == "Approved";
}

}  // namespace qv::Billing
