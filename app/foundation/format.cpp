/*
 * Renders numbers, money, shares and dates as display text. Every number goes through one helper,
 * which rounds with the engine's ROUND, writes fixed digits of the magnitude, inserts commas and
 * then adds the sign. Money keeps trailing zeros, while plain numbers and shares drop them.
 * Non-finite values print as 0. A date passes only when it is a real YYYY-MM-DD day; otherwise the
 * result is an empty string.
 */
#include "foundation/format.h"

#include <algorithm>
#include <cmath>

#include "foundation/number_text.h"
#include "foundation/spreadsheet.h"

namespace qv::Format {
namespace {

constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

// Fixed decimals, then commas in the whole part; trailing zeros of the
// fraction are dropped unless `keepZeros`.
std::string grouped(double x, int decimals, bool keepZeros) {
  decimals = std::clamp(decimals, 0, 20);
  const double rounded = Engine::ROUND(x, decimals);
  std::string digits;
  appendFixed(digits, std::fabs(rounded), decimals);
  std::string fraction;
  const size_t dot = digits.find('.');
  if (dot != std::string::npos) {
    fraction = digits.substr(dot);
    digits.resize(dot);
    if (!keepZeros) {
      while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
      if (fraction == ".") fraction.clear();
    }
  }
  std::string out;
  // The first group takes the leftover digits: "1234567" has 7 digits, so it gives "1" and then
  // ",234,567".
  const size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
  out.append(digits, 0, lead);
  for (size_t i = lead; i < digits.size(); i += 3) {
    out += ',';
    out.append(digits, i, 3);
  }
  out += fraction;
  // A minus is written only when a nonzero digit survives: -0.001 at two decimals prints "0.00",
  // not "-0.00".
  const bool negative = rounded < 0 && out.find_first_not_of("0.,") != std::string::npos;
  return negative ? "-" + out : out;
}

std::string dollars(double x, int decimals) {
  std::string body = grouped(std::isfinite(x) ? x : 0, decimals, true);
  if (!body.empty() && body[0] == '-') return "-$" + body.substr(1);
  return "$" + body;
}

struct Ymd {
  int y, m, d;
};

// "YYYY-MM-DD" naming a real calendar day.
bool readDate(const std::string& s, Ymd& out) {
  // Only the exact ten-character shape gets through, so "2026-1-5" or a trailing time is rejected
  // before any digit is read.
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
  for (size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u}) {
    if (s[i] < '0' || s[i] > '9') return false;
  }
  out.y = std::stoi(s.substr(0, 4));
  out.m = std::stoi(s.substr(5, 2));
  out.d = std::stoi(s.substr(8, 2));
  if (out.m < 1 || out.m > 12 || out.d < 1) return false;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Gregorian leap rule: 2024 and 2000 are leap years, 1900 and 2026 are not, so "2026-02-29"
  // fails.
  const bool leap = (out.y % 4 == 0 && out.y % 100 != 0) || out.y % 400 == 0;
  const int days = out.m == 2 && leap ? 29 : kDays[out.m - 1];
  return out.d <= days;
}

std::string datePattern(const std::string& ymd, bool longMonth) {
  Ymd t{};
  if (!readDate(ymd, t)) return "";
  std::string month = kMonths[t.m - 1];
  // The short form keeps the first three letters: "September" gives "Sep".
  if (!longMonth) month.resize(3);
  return month + " " + std::to_string(t.d) + ", " + std::to_string(t.y);
}

}  // namespace

std::string money(double x) {
  return dollars(x, 0);
}
std::string moneyCents(double x) {
  return dollars(x, 2);
}

std::string number(double x, int maxDecimals) {
  return grouped(std::isfinite(x) ? x : 0, maxDecimals, false);
}

std::string percent(double share) {
  return number(std::isfinite(share) ? share * 100 : 0, 1) + "%";
}

// A rate that is charged (a sales tax) reads as it was set: "8.3%" for a
// rate of 8.25% would print one figure and charge another.
std::string rate(double share) {
  return number(std::isfinite(share) ? share * 100 : 0, 3) + "%";
}

std::string date(const std::string& ymd) {
  return datePattern(ymd, false);
}
std::string longDate(const std::string& ymd) {
  return datePattern(ymd, true);
}

}  // namespace qv::Format
