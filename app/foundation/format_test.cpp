/*
 * Checks the display formats against fixed expected text, covering rounding, signs, invalid dates
 * and how the table forms read arguments of any JSON kind.
 */
#include "foundation/format.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/function_table.h"

namespace qv {
namespace {

// 2.675 is stored as a double just below itself, yet the case expects "$2.68", the rounding of its
// written digits.
TEST(Format, Money) {
  // Each value is checked in both money forms. 1250.5 rounds up to "$1,251" as whole dollars but
  // keeps ".50" with cents. -0.4 drops its minus once it rounds to "$0", and NaN prints as zero.
  const struct {
    double x;
    const char* whole;
    const char* cents;
  } cases[] = {
      {0, "$0", "$0.00"},
      {1250, "$1,250", "$1,250.00"},
      {1250.5, "$1,251", "$1,250.50"},
      {999.49, "$999", "$999.49"},
      {1234567.891, "$1,234,568", "$1,234,567.89"},
      {2.675, "$3", "$2.68"},
      {-1250.4, "-$1,250", "-$1,250.40"},
      {-0.4, "$0", "-$0.40"},
      {-0.001, "$0", "$0.00"},
      {std::nan(""), "$0", "$0.00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Format::money(c.x), c.whole) << c.x;
    EXPECT_EQ(Format::moneyCents(c.x), c.cents) << c.x;
  }
}

TEST(Format, NumbersAndShares) {
  EXPECT_EQ(Format::number(1250.5, 2), "1,250.5");
  EXPECT_EQ(Format::number(1250.456, 2), "1,250.46");
  EXPECT_EQ(Format::number(1250, 2), "1,250");
  EXPECT_EQ(Format::number(0.125, 0), "0");
  EXPECT_EQ(Format::number(-12345.6, 0), "-12,346");
  EXPECT_EQ(Format::number(100, 0), "100");
  EXPECT_EQ(Format::percent(0.355), "35.5%");
  EXPECT_EQ(Format::percent(0.35), "35%");
  EXPECT_EQ(Format::percent(0.12345), "12.3%");
  EXPECT_EQ(Format::percent(-0.05), "-5%");
  // A share above one is not capped: 12.5 reads as 1,250%.
  EXPECT_EQ(Format::percent(12.5), "1,250%");
}

// A rate reads with the decimals it was set with, so a tax rate printed on a
// document is the one charged.
TEST(Format, Rates) {
  const struct {
    double share;
    const char* text;
  } cases[] = {{0.0825, "8.25%"}, {0.08125, "8.125%"}, {0.081255, "8.126%"}, {0.07, "7%"},
               {0.065, "6.5%"},   {0, "0%"},           {-0.0025, "-0.25%"}};
  for (const auto& c : cases) EXPECT_EQ(Format::rate(c.share), c.text) << c.share;
}

TEST(Format, Dates) {
  EXPECT_EQ(Format::date("2026-11-13"), "Nov 13, 2026");
  EXPECT_EQ(Format::date("2026-09-01"), "Sep 1, 2026");
  EXPECT_EQ(Format::longDate("2026-11-13"), "November 13, 2026");
  EXPECT_EQ(Format::date("2024-02-29"), "Feb 29, 2024");
  for (const char* bad :
       {"", "2026-02-29", "2026-13-01", "2026-00-10", "2026-1-5", "13/11/2026", "2026-11-13T10:00"}) {
    EXPECT_EQ(Format::date(bad), "") << bad;
  }
}

TEST(Format, TableFormsReadAnyValue) {
  const auto answer = [](const char* name, const char* args) { return coreTable().call(name, args).text; };
  // The table reads each argument by its parameter type. The text "1250.5" and null become
  // numbers. A decimals count of null, or of 1e10 (outside int), reads as 0. A number given where
  // a date text is expected reads as empty text.
  EXPECT_EQ(answer("Format.money", R"(["1250.5"])"), R"("$1,251")");
  EXPECT_EQ(answer("Format.money", "[null]"), R"("$0")");
  EXPECT_EQ(answer("Format.number", "[1.5,null]"), R"("2")");
  EXPECT_EQ(answer("Format.number", "[1.5,1e10]"), R"("2")");
  EXPECT_EQ(answer("Format.date", "[20261113]"), R"("")");
}

}  // namespace
}  // namespace qv
