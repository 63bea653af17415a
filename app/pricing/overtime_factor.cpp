/*
 * Splits a crew's week into regular, overtime and double-time hours under an overtime rule and
 * turns that split into a pay factor. overtimeJson and overtimeFactorOf give the same figures as a
 * record.
 */
#include "pricing/overtime_factor.h"

#include <algorithm>

#include "foundation/record_builder.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"

namespace qv::Trades {

Overtime overtimeFactor(const Json& rule, const Json& hoursPerDay, const Json& daysPerWeek) {
  const double h = N(hoursPerDay);
  double days = Engine::ROUND(N(daysPerWeek));
  // Days round to whole days; 0, blank or missing means 5, and anything else is held to 1–7, so
  // 9.4 becomes 7.
  days = days == 0 ? 5 : std::clamp(days, 1.0, 7.0);

  // With no rule record, mode off or no hours, every hour is regular and the factor is 1.
  const bool priced = rule.is_object() && field(rule, "mode") != "off" && h > 0;
  if (!priced) return {1, h * days, 0, 0};

  double mult = N(field(rule, "mult"));
  // A multiple that pays no more than straight time is a typing slip.
  if (!(mult > 1)) mult = 1.5;
  const double dblAfter = N(field(rule, "dbl"));
  const double dailyAfter = N(field(rule, "daily"));
  const double weeklyAfter = N(field(rule, "weekly"));

  // Double time takes the hours past its limit first, and overtime counts only the hours past the
  // daily limit that are not already double. For 12 hours, dbl 10 and daily 8, that is 2 double, 2
  // overtime and 8 regular.
  const double dblDay = dblAfter > 0 ? std::max(0.0, h - dblAfter) : 0;
  const double otDay = dailyAfter > 0 ? std::max(0.0, h - dblDay - dailyAfter) : 0;
  double reg = (h - dblDay - otDay) * days;
  double ot = otDay * days;
  const double dbl = dblDay * days;
  // The weekly limit moves only regular hours left after the daily split into overtime, so no hour
  // is counted twice.
  if (weeklyAfter > 0 && reg > weeklyAfter) {
    ot += reg - weeklyAfter;
    reg = weeklyAfter;
  }
  // For 10-hour days, 5 days, daily 8 and mult 1.5: (40 + 1.5 × 10) / 50 = 1.1.
  return {(reg + mult * ot + 2 * dbl) / (h * days), reg, ot, dbl};
}

Json overtimeJson(const Overtime& o) {
  return RecordBuilder(4)("factor", o.factor)("reg", o.reg)("ot", o.ot)("dbl", o.dbl).take();
}

Json overtimeFactorOf(const Json& rule, const Json& hoursPerDay, const Json& daysPerWeek) {
  return overtimeJson(overtimeFactor(rule, hoursPerDay, daysPerWeek));
}

}  // namespace qv::Trades
