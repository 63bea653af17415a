#include "foundation/number_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/decimal.h"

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

__extension__ using u128 = unsigned __int128;

// 10^0 to 10^23, the powers the digits below need.
constexpr auto kPow10Wide = [] {
  std::array<u128, 24> table{};
  u128 v = 1;
  for (u128& t : table) {
    t = v;
    v *= 10;
  }
  return table;
}();

u128 pow10Wide(int p) {
  return kPow10Wide[static_cast<size_t>(p)];
}

// x rounded to `count` significant digits straight from its binary value:
// x = m·2^-s, so x·10^p = m·10^p / 2^s, which 128-bit integers hold exactly
// for 1e-6 <= x < 1e15 (s <= 73, p <= 22). Rounds half to even, as the
// browser picks the nearer of two equally short texts. True when the digits
// read back to x; false outside that range. Printing through the C library
// would cost microseconds a number in the WebAssembly build.
bool exactDigits(double x, int count, Digits& out) {
  if (!(x >= 1e-6 && x < 1e15)) return false;
  uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
  const int biased = static_cast<int>(bits >> 52);
  const uint64_t m = fraction | (uint64_t{1} << 52);
  const int s = 1075 - biased;
  // The decimal exponent from the binary one, perhaps one too low; the
  // attempts below correct it without a logarithm.
  int k = static_cast<int>(std::floor((biased - 1023) * 0.30102999566398120));
  const u128 low = pow10Wide(count - 1);
  const u128 high = low * 10;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int p = count - 1 - k;
    if (p < 0 || p > 22 || s <= 0 || s > 100) return false;
    const u128 scale = pow10Wide(p);
    const u128 product = static_cast<u128>(m) * scale;
    u128 n = product >> s;
    if (n >= high) {
      ++k;
      continue;
    }
    if (n < low) {
      --k;
      continue;
    }
    const u128 rest = product & ((u128{1} << s) - 1);
    const u128 half = u128{1} << (s - 1);
    const bool up = rest > half || (rest == half && (n & 1) != 0);
    // Distance to x, in units of 10^-p·2^-s; x reads back when it is within
    // half the gap to the neighbouring double (a quarter below a power of two).
    const u128 distance = up ? (u128{1} << s) - rest : rest;
    const bool narrowBelow = fraction == 0 && biased > 1 && !up;
    const u128 limit = distance * (narrowBelow ? 4 : 2);
    const bool evenMantissa = (m & 1) == 0;
    if (limit > scale || (limit == scale && !evenMantissa)) return false;
    if (up) ++n;
    if (n == high) {
      n /= 10;
      ++k;
    }
    // At most 17 digits: 64-bit division, which the WebAssembly build does
    // in one instruction where 128-bit division is a library call.
    auto v = static_cast<uint64_t>(n);
    char digits[24];
    for (int i = count - 1; i >= 0; --i) {
      digits[i] = static_cast<char>('0' + static_cast<int>(v % 10));
      v /= 10;
    }
    out = Digits{};
    std::memcpy(out.d, digits, static_cast<size_t>(count));
    out.count = count;
    while (out.count > 1 && out.d[out.count - 1] == '0') --out.count;
    out.n = k + 1;
    return true;
  }
  return false;
}

void appendInteger(std::string& out, double x) {
  char buf[24];
  char* p = buf + sizeof buf;
  auto v = static_cast<unsigned long long>(x);
  do {
    *--p = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  out.append(p, static_cast<size_t>(buf + sizeof buf - p));
}

// Most numbers in records are short decimals (12.5, 0.35, 1250.75). The
// fewest decimals k for which round(x·10^k) / 10^k gives x back is the
// shortest text, found without printing; false when it needs 16 digits or
// more, or x is outside the plain-notation range.
bool appendShortDecimal(std::string& out, double ax) {
  if (ax < 1e-6 || ax >= 1e15) return false;
  for (int k = 1; k <= 22; ++k) {
    const double scale = pow10(k);
    const double r = std::floor(ax * scale + 0.5);
    if (r >= 1e15) return false;
    if (r / scale != ax) continue;
    std::string digits;
    appendInteger(digits, r);
    const size_t kk = static_cast<size_t>(k);
    if (digits.size() > kk) {
      out.append(digits, 0, digits.size() - kk);
      out += '.';
      out.append(digits, digits.size() - kk, kk);
    } else {
      out += "0.";
      out.append(kk - digits.size(), '0');
      out += digits;
    }
    return true;
  }
  return false;
}

// printf's own answer, for what the exact path below does not cover: huge
// numbers and more than 18 decimals, which no screen asks for.
void appendFixedByPrintf(std::string& out, double x, int decimals) {
  char buf[400];
  const int n = std::snprintf(buf, sizeof buf, "%.*f", decimals, x);
  out.append(buf, static_cast<size_t>(std::clamp(n, 0, static_cast<int>(sizeof buf) - 1)));
}

void appendDigits(std::string& out, uint64_t v, int width) {
  char buf[24];
  char* p = buf + sizeof buf;
  do {
    *--p = static_cast<char>('0' + v % 10);
    v /= 10;
    --width;
  } while (v != 0 || width > 0);
  out.append(p, static_cast<size_t>(buf + sizeof buf - p));
}

}  // namespace

void appendFixed(std::string& out, double x, int decimals) {
  if (std::signbit(x) || !(x < 9.2e18) || decimals < 0 || decimals > 18) {
    appendFixedByPrintf(out, x, decimals);
    return;
  }
  uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  const int biased = static_cast<int>(bits >> 52);
  const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
  // x = m·2^-s exactly; a subnormal has no hidden bit.
  const uint64_t m = biased == 0 ? fraction : fraction | (uint64_t{1} << 52);
  const int s = biased == 0 ? 1074 : 1075 - biased;
  const auto scale = static_cast<uint64_t>(pow10Wide(decimals));
  uint64_t whole = 0;
  uint64_t part = 0;  // the decimals as a whole number below `scale`
  if (s <= 0) {
    whole = m << -s;
  } else {
    // The fraction times 10^decimals, split at the binary point: below 2^53
    // times below 10^19 fits 128 bits. Beyond 127 places all of it is below
    // a half and rounds away.
    const uint64_t fractionBits = s < 64 ? m & ((uint64_t{1} << s) - 1) : m;
    whole = s < 64 ? m >> s : 0;
    if (s < 128) {
      const u128 product = static_cast<u128>(fractionBits) * scale;
      part = static_cast<uint64_t>(product >> s);
      const u128 rest = product & ((u128{1} << s) - 1);
      const u128 half = u128{1} << (s - 1);
      const uint64_t last = decimals > 0 ? part : whole;
      if (rest > half || (rest == half && (last & 1) != 0)) ++part;
      if (part == scale) {
        part = 0;
        ++whole;
      }
    }
  }
  appendDigits(out, whole, 1);
  if (decimals > 0) {
    out += '.';
    appendDigits(out, part, decimals);
  }
}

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
  if (appendShortDecimal(out, x)) return;
  Digits g;
  if (!exactDigits(x, 16, g) && !exactDigits(x, 17, g)) g = shortestDigits(x);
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
