/*
 * Works out the crew a change order is priced with from settings, with one rule for each kind of
 * trade. coParams pairs that crew's wage and burden with the change-order markups from
 * settings.co.
 */
#include "customer/billing.h"
#include "customer/change_orders.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "pricing/overtime_factor.h"
#include "records/trades/catalogue.h"

namespace qv::Billing {
namespace {

// Overtime multiplier for a day of hpd hours, from the labor.ot setting and the working days per
// week (sched.week, passed to pick with 5).
double overtime(const Json& settings, double hpd) {
  const Json& labor = field(settings, "labor");
  return Trades::overtimeFactor(field(labor, "ot"), hpd, pick(field(field(settings, "sched"), "week"), 5))
      .factor;
}

// Rounds the wage to cents; a crew or day length that is not positive falls back to 2 people and 8
// hours.
Json labor(double wage, double burden, double crew, double hpd) {
  return {{"wage", Engine::ROUND(wage, 2)},
          {"burden", burden},
          {"crew", crew > 0 ? crew : 2},
          {"hpd", hpd > 0 ? hpd : 8}};
}

}  // namespace

// Every job is priced on the open shop for now, so a change order's crew
// comes from the settings.
Json coLabor(const std::string& trade, const Json&, const Json& settings) {
  if (trade.empty() || trade == "exterior") {
    const Json& l = field(settings, "labor");
    const double crew = numberOr(field(l, "crewSize"), 2), hpd = numberOr(field(l, "hoursPerDay"), 8);
    const Json& subs = field(l, "crewRates");
    // Fixed crew rates win: the first entry in the object's iteration order is the wage, with no
    // burden and no overtime factor.
    if (subs.is_object() && !subs.empty()) return labor(N(subs.begin().value()), 0, crew, hpd);
    return labor(numberOr(field(l, "employeeWage"), 40) * overtime(settings, hpd),
                 N(field(l, "payrollBurden")), crew, hpd);
  }
  if (trade == "bath") {
    // Bath uses its flat rate (45 when unset) with overtime for an 8-hour day and a crew of 2.
    return labor(numberOr(field(field(settings, "bath"), "rate"), 45) * overtime(settings, 8), 0, 2, 8);
  }
  if (Trades::configOf(trade)) {
    const Json& T = field(field(settings, "trades"), trade);
    const Json& w = field(T, "wages");
    const double share = N(field(w, "share"));
    const double hpd = numberOr(field(T, "hpd"), 8);
    // Lead and helper wages are blended by the helper share before overtime. For example, lead 40,
    // helper 20 and share 0.25 give 30 + 5 = 35.
    const double blended = N(field(w, "lead")) * (1 - share) + N(field(w, "helper")) * share;
    return labor(blended * overtime(settings, hpd), N(field(w, "burden")), numberOr(field(T, "crew"), 2),
                 hpd);
  }
  // Any other trade, including an unknown key, gets $40 an hour with no burden.
  return labor(40, 0, 2, 8);
}

// Starts a change order's pricing from the crew's wage and burden, with hrsMult 1. The markups
// come from settings.co, each read through N, and the override is left blank so the price is
// calculated.
Json coParams(const std::string& trade, const Json& job, const Json& settings) {
  const Json l = coLabor(trade, job, settings);
  const Json& co = field(settings, "co");
  return {{"wage", l["wage"]},
          {"burden", l["burden"]},
          {"hrsMult", 1},
          {"matMk", N(field(co, "matMk"))},
          {"subMk", N(field(co, "subMk"))},
          {"ohPct", N(field(co, "ohPct"))},
          {"profitPct", N(field(co, "profitPct"))},
          {"fee", N(field(co, "fee"))},
          {"minPrice", N(field(co, "minPrice"))},
          {"override", ""}};
}

}  // namespace qv::Billing
