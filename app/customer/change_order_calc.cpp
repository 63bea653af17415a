/*
 * Prices a change order. paramsOf lays the change order's own parameters over its trade's. coCalc
 * walks its lines into hours and costs, adds overhead, profit and fee, applies an override or a
 * minimum price, and works out tax, days and margin. coSync then copies the price and tax into the
 * change order's amount and tax, which is where the billing rules read them.
 */
#include <cmath>

#include "customer/billing.h"
#include "customer/change_orders.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"

namespace qv::Billing {
namespace {

constexpr double kLowMargin = 0.15;

// The change order's own parameters over its trade's, field by field.
Json paramsOf(const Json& co, const Json& job, const Json& settings) {
  // An empty trade on the change order means the job's trade.
  const std::string trade =
      textOf(field(co, "trade")).empty() ? textOf(field(job, "trade")) : textOf(field(co, "trade"));
  Json p = coParams(trade, job, settings);
  const Json& own = field(co, "params");
  if (own.is_object()) {
    for (const auto& [key, value] : own.items()) p[key] = value;
  }
  return p;
}

}  // namespace

Json coCalc(const Json& co, const Json& job, const Json& settings) {
  const Json p = paramsOf(co, job, settings);
  const std::string trade =
      textOf(field(co, "trade")).empty() ? textOf(field(job, "trade")) : textOf(field(co, "trade"));
  const Json crew = coLabor(trade, job, settings);
  const double rate = N(p["wage"]) * (1 + N(p["burden"]));
  // A zero or missing hours multiplier counts as 1, so lines keep their hours.
  const double mult = N(p["hrsMult"]) == 0 ? 1 : N(p["hrsMult"]);
  const double matMk = N(p["matMk"]), subMk = N(p["subMk"]);
  double hours = 0, labor = 0, material = 0, sub = 0, equipment = 0;
  Json lineCosts = Json::array();
  for (const Json& l : listOf(field(co, "lines"))) {
    const double q = N(field(l, "qty"));
    const double h = q * N(field(l, "h")) * mult;
    const double m = q * N(field(l, "m")), s = q * N(field(l, "sub"));
    // Per-job equipment (ej) is charged once per line and only when the quantity is positive;
    // per-unit equipment scales with quantity.
    const double e = q * N(field(l, "e")) + (q > 0 ? N(field(l, "ej")) : 0);
    hours += h;
    labor += h * rate;
    material += m;
    sub += s;
    equipment += e;
    lineCosts.push_back(h * rate + m * (1 + matMk) + s * (1 + subMk) + e);
  }
  const double matMarkup = material * matMk, subMarkup = sub * subMk;
  const double cost = labor + material + matMarkup + sub + subMarkup + equipment;
  const double overhead = cost * N(p["ohPct"]);
  // Profit is taken on cost plus overhead. For example, cost 1000 with 10% overhead and 10% profit
  // gives 100 and 110, so 1210 before the fee.
  const double profit = (cost + overhead) * N(p["profitPct"]);
  const double fee = N(p["fee"]);
  const double calc = Engine::ROUND(cost + overhead + profit + fee, 0);
  const bool typed = !blank(p["override"]);
  double price = calc;
  bool raised = false;
  // A typed override wins outright, even below the minimum, and keeps cents, while the calculated
  // price is whole dollars.
  if (typed) {
    price = Engine::ROUND(N(p["override"]), 2);
  } else if (calc > 0 && N(p["minPrice"]) > calc) {
    // The minimum lifts a price, never an empty change order.
    price = N(p["minPrice"]);
    raised = true;
  }
  double tax = 0;
  if (taxOn(settings)) {
    const Json& tx = field(settings, "tax");
    // Mode all taxes the whole price; any other mode taxes only material and its markup.
    const double base = field(tx, "mode") == "all" ? price : material + matMarkup;
    tax = Engine::ROUND(base * N(field(tx, "rate")), 2);
  }
  const double perDay = N(crew["crew"]) * N(crew["hpd"]);
  // Days round up to half days, and the epsilon keeps an exact half from stepping up. For example,
  // 12 hours with a crew of 2 at 8 hours a day is 0.75 days, doubled to 1.5, ceiling 2, which
  // gives 1 day.
  const double calcDays = hours > 0 && perDay > 0 ? std::ceil(hours / perDay * 2 - 1e-9) / 2 : 0;
  // Days typed on the change order replace the calculated ones.
  const double days = blank(field(co, "days")) ? calcDays : N(field(co, "days"));
  const double margin = price != 0 ? (price - cost) / price : 0;
  Json warnings = Json::array();
  if (price > 0 && margin < kLowMargin)
    warnings.push_back("Margin is under 15%. Check the markups before you send this.");
  return {{"params", p},
          {"rate", rate},
          {"hours", hours},
          {"labor", labor},
          {"material", material},
          {"matMarkup", matMarkup},
          {"sub", sub},
          {"subMarkup", subMarkup},
          {"equipment", equipment},
          {"cost", cost},
          {"overhead", overhead},
          {"profit", profit},
          {"fee", fee},
          {"calc", calc},
          {"price", price},
          {"raised", raised},
          {"tax", tax},
          {"calcDays", calcDays},
          {"days", days},
          {"margin", margin},
          {"lineCosts", std::move(lineCosts)},
          {"warnings", std::move(warnings)}};
}

Json coSync(const Json& co, const Json& job, const Json& settings) {
  const Json c = coCalc(co, job, settings);
  Json out = co;
  out["amount"] = c["price"];
  out["tax"] = c["tax"];
  out["desc"] = field(co, "title");
  return out;
}

}  // namespace qv::Billing
