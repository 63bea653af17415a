#include "foundation/spreadsheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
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

// 10^e for e from -8 to 15 as pow10 gives them: the bounds the scaling
// below places |x| between.
constexpr int kLowestPower = -8;
double power(int e) {
  static const auto table = [] {
    std::array<double, 24> t{};
    for (size_t i = 0; i < t.size(); ++i) t[i] = pow10(kLowestPower + static_cast<int>(i));
    return t;
  }();
  return table[static_cast<size_t>(e - kLowestPower)];
}

// The binary exponent of a normal double.
int binaryExponent(double x) {
  uint64_t bits = 0;
  std::memcpy(&bits, &x, sizeof bits);
  return static_cast<int>((bits >> 52) & 0x7FF) - 1023;
}

// The rounding error of p = a·b, exactly (Dekker's product): a fused
// multiply-add gives the same, but is a long library routine in the
// WebAssembly build, which no instruction set of its offers.
double productError(double a, double b, double p) {
  constexpr double kSplit = 134217729.0;  // 2^27 + 1
  const double ca = kSplit * a;
  const double aHigh = ca - (ca - a);
  const double aLow = a - aHigh;
  const double cb = kSplit * b;
  const double bHigh = cb - (cb - b);
  const double bLow = b - bHigh;
  return (((aHigh * bHigh - p) + aHigh * bLow) + aLow * bHigh) + aLow * bLow;
}

// The common case without text: |x| scaled by an exact power of ten to 15
// whole digits, the product kept exactly as a sum of two doubles, rounded
// half away from zero, scaled back with one correctly rounded operation,
// which is what reading the 15-digit text back would give. Returns false
// outside the range where that power of ten is exact (|x| from 1e-8 to 1e15).
bool snapByScaling(double ax, double& out) {
  if (!(ax >= power(kLowestPower) && ax < power(15))) return false;
  // The decimal exponent from the binary one, then settled against the
  // powers themselves, without a logarithm.
  int e =
      std::clamp(static_cast<int>(std::floor(binaryExponent(ax) * 0.30102999566398120)), kLowestPower, 14);
  while (ax >= power(e + 1)) ++e;
  while (ax < power(e)) --e;
  const int k = 14 - e;  // digits to move left of the point
  const double scale = kExactPowersOfTen[k];
  const double y = ax * scale;
  const double err = productError(ax, scale, y);
  double r = std::floor(y);
  const double aboveHalf = ((y - r) - 0.5) + err;
  if (aboveHalf >= 0) r += 1;
  out = r / scale;
  return true;
}

// 10^digits for ROUND's digits: a whole number of digits from 0 to 22 is an
// exact power, which pow gives too, but through a library call.
double scaleFor(double digits) {
  if (digits >= 0 && digits <= 22 && digits == std::floor(digits)) {
    return kExactPowersOfTen[static_cast<size_t>(digits)];
  }
  return std::pow(10.0, digits);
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
  const double f = scaleFor(digits);
  const double v = snap(x * f);
  const double r = std::floor(std::fabs(v) + 0.5) / f;
  return v < 0 ? -r : r;
}

double ROUNDUP(double x, double digits) noexcept {
  const double f = scaleFor(digits);
  const double v = snap(x * f);
  const double r = std::ceil(std::fabs(v)) / f;
  return v < 0 ? -r : r;
}

}  // namespace Engine
}  // namespace qv
