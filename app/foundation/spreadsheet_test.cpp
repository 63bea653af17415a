#include "foundation/spreadsheet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <limits>
#include <random>
#include <string>

#include "foundation/json_text.h"

namespace qv {
namespace {

using Engine::ROUND;
using Engine::ROUNDUP;

TEST(Spreadsheet, RoundsAsAWorkbookDoes) {
  const struct {
    double x, d, round, roundup;
  } cases[] = {
      {2.675, 2, 2.68, 2.68},
      {-2.5, 0, -3, -3},
      {2.5, 0, 3, 3},
      {1.0000000000000002, 0, 1, 1},
      {-1.2, 0, -1, -2},
      {1.2, 0, 1, 2},
      {1.005, 2, 1.01, 1.01},
      {1234.5, -2, 1200, 1300},
      {0, 0, 0, 0},
      {3500 / 50.0, 0, 70, 70},
      {10000 * 0.9 / 50, 0, 180, 180},
      {0.1 + 0.2, 1, 0.3, 0.3},
      {123456789012345.5, 0, 123456789012346, 123456789012346},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ROUND(c.x, c.d), c.round) << c.x << " " << c.d;
    EXPECT_EQ(ROUNDUP(c.x, c.d), c.roundup) << c.x << " " << c.d;
  }
}

TEST(Spreadsheet, SnapKeepsFifteenDigitsWithTiesAwayFromZero) {
  EXPECT_EQ(snap(267.49999999999997), 267.5);
  EXPECT_EQ(snap(-267.49999999999997), -267.5);
  EXPECT_EQ(snap(0.1 + 0.2), 0.3);
  EXPECT_EQ(snap(123456789012344.5), 123456789012345);  // an exact tie goes up
  EXPECT_EQ(snap(-123456789012344.5), -123456789012345);
  EXPECT_EQ(snap(9.99999999999999999), 10);
  EXPECT_EQ(snap(1e-320), 1e-320);
  EXPECT_TRUE(std::isnan(snap(std::nan(""))));
}

TEST(Spreadsheet, NumberOrZeroBlankPickDiv) {
  const struct {
    Json v;
    double n;
    bool isBlank;
  } cases[] = {
      {nullptr, 0, true},        {"", 0, true},       {" ", 0, false},     {"12.5", 12.5, false},
      {" 12 ", 12, false},       {"12abc", 0, false}, {"0x10", 16, false}, {"1e3", 1000, false},
      {"Infinity", 0, false},    {"nan", 0, false},   {0, 0, false},       {true, 1, false},
      {Json::array(), 0, false}, {-3.5, -3.5, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(N(c.v), c.n) << writeJson(c.v);
    EXPECT_EQ(blank(c.v), c.isBlank) << writeJson(c.v);
  }
  EXPECT_EQ(pick("", 7), 7);
  EXPECT_EQ(pick(0, 7), 0);
  EXPECT_EQ(div(6, 3), 2);
  EXPECT_EQ(div(6, 0), 0);
  EXPECT_EQ(div(6, 0, 9), 9);
  EXPECT_EQ(div(6, std::nan(""), 9), 9);
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// The quick path and the text path must agree everywhere: compare snap
// with a straightforward 15-digit text round trip over many magnitudes
// (the C library rounds exact ties to even; a spreadsheet away from zero).
double snapByText(double x) {
  char exact[80];
  std::snprintf(exact, sizeof exact, "%.59e", std::fabs(x));
  const std::string tail(exact + 16, std::strchr(exact, 'e'));
  const bool tie = tail.find_first_not_of('0', 1) == std::string::npos && tail[0] == '5';
  const double nudged = tie ? std::nextafter(x, x < 0 ? -INFINITY : INFINITY) : x;
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.14e", nudged);
  return std::strtod(buf, nullptr);
}

TEST(Spreadsheet, SnapAgreesWithReadingBackFifteenDigits) {
  std::mt19937_64 rng(42);
  std::uniform_real_distribution<double> mantissa(1, 10);
  std::uniform_int_distribution<int> exponent(-12, 18);
  for (int i = 0; i < 200000; ++i) {
    const double x = mantissa(rng) * std::pow(10.0, exponent(rng)) * (i % 2 ? -1 : 1);
    ASSERT_EQ(snap(x), snapByText(x)) << std::setprecision(17) << x;
  }
  // Money-like values: whole cents times small factors.
  for (int cents = 0; cents < 200000; cents += 7) {
    const double x = cents / 100.0 * 1.15;
    ASSERT_EQ(snap(x), snapByText(x)) << std::setprecision(17) << x;
  }
}

}  // namespace
}  // namespace qv
