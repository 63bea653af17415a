#include "foundation/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace qv {
namespace {

// What a browser's String(x) prints for each.
TEST(NumberText, WritesNumbersAsABrowserDoes) {
  const struct {
    double x;
    const char* text;
  } cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {12, "12"},
      {12.5, "12.5"},
      {-3, "-3"},
      {0.1 + 0.2, "0.30000000000000004"},
      {1.0 / 3, "0.3333333333333333"},
      {2.675, "2.675"},
      {267.49999999999997, "267.49999999999994"},
      {1.005 * 1000, "1004.9999999999999"},
      {123456789012345680000.0, "123456789012345680000"},
      {1e21, "1e+21"},
      {1.5e21, "1.5e+21"},
      {0.000001, "0.000001"},
      {0.0000015, "0.0000015"},
      {1e-7, "1e-7"},
      {-1.25e-7, "-1.25e-7"},
      {9007199254740993.0, "9007199254740992"},
      {5e-324, "5e-324"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      {100, "100"},
      {1e20, "100000000000000000000"},
      {std::nan(""), "NaN"},
      {std::numeric_limits<double>::infinity(), "Infinity"},
      {-std::numeric_limits<double>::infinity(), "-Infinity"},
  };
  for (const auto& c : cases) EXPECT_EQ(numberText(c.x), c.text) << c.text;
}

TEST(NumberText, AlwaysReadsBackToTheSameNumber) {
  double x = 1e-300;
  while (x < 1e300) {
    for (double y : {x, x * 1.000000000000001, x / 3, -x * 7.77}) {
      EXPECT_EQ(std::strtod(numberText(y).c_str(), nullptr), y) << numberText(y);
    }
    x *= 1.7;
  }
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// The quick path for short decimals must pick the same text as the full
// search: compare with the shortest %.*g text that reads back.
std::string shortestByPrinting(double x) {
  char buf[40];
  for (int p = 1; p <= 17; ++p) {
    std::snprintf(buf, sizeof buf, "%.*g", p, x);
    if (std::strtod(buf, nullptr) == x) break;
  }
  return buf;
}

TEST(NumberText, ShortDecimalsMatchTheShortestPrintedForm) {
  std::mt19937_64 rng(3);
  std::uniform_int_distribution<long long> units(1, 99999999);
  std::uniform_int_distribution<int> places(1, 8);
  for (int i = 0; i < 100000; ++i) {
    const double x = static_cast<double>(units(rng)) / std::pow(10.0, places(rng));
    const std::string mine = numberText(x);
    const std::string printed = shortestByPrinting(x);
    if (printed.find('e') != std::string::npos) continue;  // the %g form differs there
    ASSERT_EQ(mine, printed) << std::setprecision(17) << x;
  }
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// Numbers that need 16 or 17 digits (sums and products of prices, hours
// times rates) are written from their binary value; they must match the
// shortest printed text over the whole plain-notation range, including the
// values next to powers of two and of ten.
TEST(NumberText, LongDecimalsMatchTheShortestPrintedForm) {
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> mantissa(1, 10);
  std::uniform_int_distribution<int> exponent(-6, 14);
  std::vector<double> values;
  for (int i = 0; i < 200000; ++i) values.push_back(mantissa(rng) * std::pow(10.0, exponent(rng)));
  for (int e = -19; e < 49; ++e) {
    const double two = std::ldexp(1.0, e);
    values.insert(values.end(), {two, std::nextafter(two, 0.0), std::nextafter(two, 1e300)});
  }
  for (int e = -6; e < 15; ++e) {
    const double ten = std::pow(10.0, e);
    values.insert(values.end(), {std::nextafter(ten, 0.0), std::nextafter(ten, 1e300)});
  }
  for (double x : values) {
    const std::string printed = shortestByPrinting(x);
    if (printed.find('e') != std::string::npos) continue;
    ASSERT_EQ(numberText(x), printed) << std::setprecision(17) << x;
  }
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

std::string fixedByPrintf(double x, int decimals) {
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, x);
  return buf;
}

// Money and counts are written with fixed decimals from their exact binary
// value; the text must be printf's to the byte, ties (which only exact
// binary fractions can be) rounding to even, carries into the whole part
// (9.995 at two decimals) and the values printf is left to alike.
TEST(NumberText, FixedDecimalsMatchPrintf) {
  std::vector<double> values = {
      0,    0.5,  1.5,    2.5,  0.125, 0.375, 9.995, 99.5,        1e-300,    5e-324,
      1e15, 1e18, 9.2e18, 1e19, 1e300, 2.675, 1.005, 1234567.125, 0.0000005, 4503599627370495.5};
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> mantissa(1, 10);
  std::uniform_int_distribution<int> exponent(-22, 19);
  for (int i = 0; i < 200000; ++i) values.push_back(mantissa(rng) * std::pow(10.0, exponent(rng)));
  // Whole cents and tenths as the rounding before the writing leaves them.
  for (int cents = 0; cents < 300000; cents += 3) values.push_back(cents / 100.0);
  for (int tenths = 0; tenths < 100000; ++tenths) values.push_back(tenths / 10.0);
  // Exact halves, quarters and eighths at every decimal place they tie on.
  for (int k = 0; k < 4000; ++k) {
    for (int shift = 1; shift <= 4; ++shift) values.push_back(std::ldexp(2 * k + 1, -shift));
  }
  for (int e = -80; e < 64; ++e) {
    const double two = std::ldexp(1.0, e);
    values.insert(values.end(), {two, std::nextafter(two, 0.0), std::nextafter(two, 1e300)});
  }
  int spread = 0;
  for (double x : values) {
    // The places the screens use, and one of the rest in turn.
    for (int decimals : {0, 1, 2, 3, spread++ % 21}) {
      std::string mine;
      appendFixed(mine, x, decimals);
      ASSERT_EQ(mine, fixedByPrintf(x, decimals)) << std::setprecision(17) << x << " at " << decimals;
    }
  }
}

}  // namespace
}  // namespace qv
