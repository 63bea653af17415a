/*
 * Checks overtimeFactor against a table of rules, hours and days. Each row gives the expected
 * factor and the weekly regular, overtime and double-time hours, and its label is printed on a
 * failure.
 */
#include "pricing/overtime_factor.h"

#include <gtest/gtest.h>

namespace qv::Trades {
namespace {

TEST(OvertimeFactor, SplitsTheWeekIntoRegularOvertimeAndDoubleTime) {
  // A daily 8 and weekly 40 rule with no double time and a 1.5 multiple, shared by most rows.
  const Json alaska = {{"mode", "state"}, {"daily", 8}, {"weekly", 40}, {"dbl", 0}, {"mult", 1.5}};
  // The inputs are Json so that rows can feed blanks, typed text, null and non-record rules the
  // way saved records hold them.
  const struct {
    const char* what;
    Json rule, h, days;
    double factor, reg, ot, dbl;
  } cases[] = {
      // 2 overtime hours a day: (40 + 1.5 × 10) / 50.
      {"10-hour days, daily 8, weekly 40", alaska, 10, 5, 1.1, 40, 10, 0},
      {"8-hour days stay straight time", alaska, 8, 5, 1, 40, 0, 0},
      {"a sixth day goes over the week", alaska, 8, 6, (40 + 1.5 * 8) / 48.0, 40, 8, 0},
      {"weekly rule only", {{"daily", 0}, {"weekly", 40}}, 10, 5, (40 + 1.5 * 10) / 50.0, 40, 10, 0},
      // 12-hour days, double after 10, overtime after 8: 8 + 2 + 2 each day.
      {"double time after 10",
       {{"daily", 8}, {"weekly", 0}, {"dbl", 10}, {"mult", 1.5}},
       12,
       5,
       (40 + 1.5 * 10 + 2 * 10) / 60.0,
       40,
       10,
       10},
      {"a multiple of 1 is a slip: 1.5", {{"daily", 8}, {"mult", 1}}, 10, 5, 1.1, 40, 10, 0},
      {"a missing multiple is 1.5", {{"daily", 8}}, 10, 5, 1.1, 40, 10, 0},
      {"a multiple of 2 is kept", {{"daily", 8}, {"mult", 2}}, 10, 5, 1.2, 40, 10, 0},
      {"mode off", {{"mode", "off"}, {"daily", 8}}, 10, 5, 1, 50, 0, 0},
      {"no rule", nullptr, 10, 5, 1, 50, 0, 0},
      {"a rule that is not a record", "state", 10, 5, 1, 50, 0, 0},
      {"no hours", alaska, "", 5, 1, 0, 0, 0},
      {"days missing read as 5", alaska, 10, nullptr, 1.1, 40, 10, 0},
      {"0 days read as 5", alaska, 10, "0", 1.1, 40, 10, 0},
      {"days round and clamp to 7", alaska, 8, 9.4, (40 + 1.5 * 16) / 56.0, 40, 16, 0},
      {"days clamp to 1", alaska, 10, -3, (8 + 1.5 * 2) / 10.0, 8, 2, 0},
      {"typed text is read as numbers", {{"daily", "8"}, {"weekly", "40"}}, "10", "5", 1.1, 40, 10, 0},
  };
  // Every row checks all four outputs, so a right factor from a wrong split still fails.
  for (const auto& c : cases) {
    const Overtime o = overtimeFactor(c.rule, c.h, c.days);
    // EXPECT_DOUBLE_EQ allows a few units of rounding, so expected values written as fractions
    // such as (40 + 1.5 × 8) / 48 match the computed ones.
    EXPECT_DOUBLE_EQ(o.factor, c.factor) << c.what;
    EXPECT_DOUBLE_EQ(o.reg, c.reg) << c.what;
    EXPECT_DOUBLE_EQ(o.ot, c.ot) << c.what;
    EXPECT_DOUBLE_EQ(o.dbl, c.dbl) << c.what;
  }
}

}  // namespace
}  // namespace qv::Trades
