#include "foundation/spreadsheet.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/decimal.h"
#include "foundation/js_number.h"

namespace qv {
namespace {

// Reads back a mantissa of 15 digits with its exponent.
double fromDigits(bool negative, const char* digits, int exp10) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%s%c.%.14se%d", negative ? "-" : "", digits[0], digits + 1, exp10);
  return std::strtod(buf, nullptr);
}

// The common case without text: |x| scaled by an exact power of ten to 15
// whole digits, the product kept exactly as a sum of two doubles, rounded
// half away from zero, scaled back with one correctly rounded operation,
// which is what reading the 15-digit text back would give. Returns false
// outside the range where that power of ten is exact (|x| from 1e-8 to 1e15).
bool snapByScaling(double ax, double& out) {
  int e = static_cast<int>(std::floor(std::log10(ax)));
  if (ax >= pow10(e + 1)) ++e;
  if (ax < pow10(e)) --e;
  const int k = 14 - e;  // digits to move left of the point
  if (k < 0 || k > 22) return false;
  const double scale = pow10(k);
  const double y = ax * scale;
  const double err = std::fma(ax, scale, -y);
  double r = std::floor(y);
  const double aboveHalf = ((y - r) - 0.5) + err;
  if (aboveHalf >= 0) r += 1;
  out = r / scale;
  return true;
}

}  // namespace

double snap(double x) noexcept {
  if (x == 0 || !std::isfinite(x)) return x;
  double fast = 0;
  if (snapByScaling(std::fabs(x), fast)) return x < 0 ? -fast : fast;
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.16e", std::fabs(x));
  // 17 significant digits: buf[0], then buf[2..17]; the exponent after 'e'.
  char digits[18];
  digits[0] = buf[0];
  std::memcpy(digits + 1, buf + 2, 16);
  digits[17] = '\0';
  int exp10 = std::atoi(std::strchr(buf, 'e') + 1);
  // Digits 16 and 17 decide. "50" may itself be rounded from just under a
  // half, so then the exact expansion (60 digits hold any 16-digit tie)
  // settles it. A spreadsheet sends exact ties away from zero.
  bool up = digits[15] > '5' || (digits[15] == '5' && digits[16] != '0');
  if (digits[15] == '5' && digits[16] == '0') {
    char exact[80];
    std::snprintf(exact, sizeof exact, "%.59e", std::fabs(x));
    up = exact[16] >= '5';
  }
  digits[15] = '\0';
  if (up) {
    int i = 14;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i < 0) {
      std::memmove(digits + 1, digits, 14);
      digits[0] = '1';
      ++exp10;
    } else {
      ++digits[i];
    }
  }
  return fromDigits(x < 0, digits, exp10);
}

double N(const Json& v) noexcept {
  double x = 0;
  if (v.is_number()) {
    x = v.get<double>();
  } else if (v.is_string()) {
    x = jsStringToNumber(v.get_ref<const std::string&>());
  } else if (v.is_boolean()) {
    x = v.get<bool>() ? 1 : 0;
  }
  return std::isfinite(x) ? x : 0;
}

bool blank(const Json& v) noexcept {
  return v.is_null() || v.is_discarded() || (v.is_string() && v.get_ref<const std::string&>().empty());
}

const Json& pick(const Json& v, const Json& fallback) noexcept {
  return blank(v) ? fallback : v;
}

double div(double a, double b, double fallback) noexcept {
  if (b == 0 || std::isnan(b)) return fallback;
  return a / b;
}

namespace Engine {

double ROUND(double x, double digits) noexcept {
  const double f = std::pow(10.0, digits);
  const double v = snap(x * f);
  const double r = std::floor(std::fabs(v) + 0.5) / f;
  return v < 0 ? -r : r;
}

double ROUNDUP(double x, double digits) noexcept {
  const double f = std::pow(10.0, digits);
  const double v = snap(x * f);
  const double r = std::ceil(std::fabs(v)) / f;
  return v < 0 ? -r : r;
}

}  // namespace Engine
}  // namespace qv
