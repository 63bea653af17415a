/*
 * Builds the ready-made change-order lines for a trade from the settings: the rate book for
 * exterior or no trade, the bath assemblies for bath, and the trade's item list for any other
 * configured trade. An unknown trade gets an empty list. Each entry carries the fields coCalc
 * reads from a line.
 */
#include "customer/change_orders.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "foundation/text.h"
#include "records/trades/catalogue.h"

namespace qv::Billing {
namespace {

Json line(const Json& name, const Json& unit, double h, double m, double sub, double e, double ej) {
  return {{"desc", name}, {"unit", unit}, {"h", h}, {"m", m}, {"sub", sub}, {"e", e}, {"ej", ej}};
}

}  // namespace

Json coCatalog(const std::string& trade, const Json& settings) {
  Json out = Json::array();
  if (trade.empty() || trade == "exterior") {
    for (const Json& r : listOf(field(settings, "rateBook"))) {
      if (textOf(field(r, "name")).empty()) continue;
      out.push_back(line(field(r, "name"), field(r, "unit"), N(field(r, "hrs")), N(field(r, "mat")), 0,
                         N(field(r, "eqUnit")), N(field(r, "eqJob"))));
    }
  } else if (trade == "bath") {
    for (const Json& a : listOf(field(field(settings, "bath"), "assemblies"))) {
      if (textOf(field(a, "name")).empty()) continue;
      // Bath assemblies without a unit default to each.
      out.push_back(line(field(a, "name"), pick(field(a, "unit"), "each"), N(field(a, "h")), N(field(a, "m")),
                         N(field(a, "s")), 0, N(field(a, "e"))));
    }
  } else if (Trades::configOf(trade)) {
    const Json& T = field(field(settings, "trades"), trade);
    // The material of a trade's items is scaled by its akf factor, 1 when unset, and rounded to
    // cents.
    const double factor = numberOr(field(T, "akf"), 1);
    for (const Json& it : listOf(field(T, "items"))) {
      const std::string& name = textOf(field(it, "name"));
      // Unnamed items and items whose name starts with custom, in any case, are left out.
      if (name.empty() || asciiLower(name).rfind("custom", 0) == 0) continue;
      out.push_back(line(field(it, "name"), field(it, "unit"), N(field(it, "h")),
                         Engine::ROUND(N(field(it, "m")) * factor, 2), N(field(it, "s")), N(field(it, "e")),
                         0));
    }
  }
  return out;
}

}  // namespace qv::Billing
