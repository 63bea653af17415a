/*
 * Works out the tax on one estimate option from the settings' tax mode and rate, unless the option
 * carries a locked amount.
 */
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "pricing/price.h"

namespace qv::Price {
namespace {

// What tax on materials is charged on: each engine names its materials
// differently.
double materialsOf(const Json& option, const std::string& trade) {
  if (trade.empty() || trade == "exterior") return N(field(option, "coat")) + N(field(option, "other"));
  if (trade == "bath") return N(field(option, "materials")) + N(field(option, "allowances"));
  return N(field(option, "product")) + N(field(option, "other"));
}

}  // namespace

double taxOf(const Json& option, const std::string& trade, const Json& settings) {
  const Json& locked = field(option, "taxLock");
  if (locked.is_number()) return locked.get<double>();
  const Json& tax = field(settings, "tax");
  const Json& mode = field(tax, "mode");
  const double rate = N(field(tax, "rate"));
  // No mode, the mode none, or a rate that is not above zero gives no tax.
  if (blank(mode) || mode == "none" || !(rate > 0)) return 0;
  // Mode all taxes the whole price and any other mode taxes the materials only, rounded to cents,
  // e.g. 1000 × 0.08 = 80.
  const double base = mode == "all" ? N(field(option, "price")) : materialsOf(option, trade);
  return Engine::ROUND(base * rate, 2);
}

}  // namespace qv::Price
