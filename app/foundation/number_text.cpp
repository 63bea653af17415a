#include "foundation/number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qv {
namespace {

// Significant digits (no dot) and the decimal exponent n such that the
// value is 0.d1d2... × 10^n, as the browser's algorithm describes it.
struct Digits {
  char d[24];
  int count;
  int n;
};

// For a normal double, a text of 15 digits or fewer that reads back is the
// 15-digit rounding with its trailing zeros dropped, so three tries at most
// find the shortest. Subnormals are coarser and are searched from 1 digit.
Digits shortestDigits(double x) {
  char buf[40];
  const int first = x < 2.2250738585072014e-308 ? 1 : 15;
  for (int precision = first; precision <= 17; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*e", precision - 1, x);
    if (precision < 17 && std::strtod(buf, nullptr) != x) continue;
    Digits out{};
    const char* p = buf;
    out.d[out.count++] = *p++;
    if (*p == '.') {
      ++p;
      while (*p != 'e') out.d[out.count++] = *p++;
    }
    const int exp10 = std::atoi(p + 1);
    while (out.count > 1 && out.d[out.count - 1] == '0') --out.count;
    out.n = exp10 + 1;
    return out;
  }
  return {};  // unreachable: 17 digits always read back
}

void appendInteger(std::string& out, double x) {
  char buf[32];
  const int len = std::snprintf(buf, sizeof buf, "%.0f", x);
  out.append(buf, static_cast<size_t>(len));
}

}  // namespace

void appendNumberText(std::string& out, double x) {
  if (std::isnan(x)) {
    out += "NaN";
    return;
  }
  if (std::isinf(x)) {
    out += x < 0 ? "-Infinity" : "Infinity";
    return;
  }
  if (x == 0) {
    out += '0';
    return;
  }
  if (x < 0) {
    out += '-';
    x = -x;
  }
  // Whole numbers below 2^53 are exact and by far the most common.
  if (x < 9007199254740992.0 && x == std::floor(x)) {
    appendInteger(out, x);
    return;
  }
  const Digits g = shortestDigits(x);
  const int k = g.count;
  const int n = g.n;
  if (k <= n && n <= 21) {
    out.append(g.d, static_cast<size_t>(k));
    out.append(static_cast<size_t>(n - k), '0');
  } else if (0 < n && n <= 21) {
    out.append(g.d, static_cast<size_t>(n));
    out += '.';
    out.append(g.d + n, static_cast<size_t>(k - n));
  } else if (-6 < n && n <= 0) {
    out += "0.";
    out.append(static_cast<size_t>(-n), '0');
    out.append(g.d, static_cast<size_t>(k));
  } else {
    out += g.d[0];
    if (k > 1) {
      out += '.';
      out.append(g.d + 1, static_cast<size_t>(k - 1));
    }
    out += 'e';
    out += n - 1 < 0 ? '-' : '+';
    out += std::to_string(std::abs(n - 1));
  }
}

std::string numberText(double x) {
  std::string out;
  appendNumberText(out, x);
  return out;
}

}  // namespace qv
