#include "foundation/js_number.h"

#include <fast_float/fast_float.h>

#include <cmath>
#include <limits>
#include <string>

#include "foundation/text.h"
#include "foundation/utf8.h"

namespace qv {
namespace {

double radixInteger(std::string_view digits, int radix) {
  if (digits.empty()) return std::nan("");
  double v = 0;
  for (char c : digits) {
    const int d = hexDigit(c);
    if (d < 0 || d >= radix) return std::nan("");
    v = v * radix + d;
  }
  return v;
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// A decimal literal: sign, digits with an optional fraction (or a fraction
// alone), an optional exponent. The decimal reader accepts more ("inf",
// "nan"), so the shape is checked first.
bool isDecimalLiteral(std::string_view s) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t intDigits = 0;
  while (i < s.size() && isDigit(s[i])) ++i, ++intDigits;
  size_t fracDigits = 0;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && isDigit(s[i])) ++i, ++fracDigits;
  }
  if (intDigits + fracDigits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t expDigits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  return i == s.size();
}

}  // namespace

double jsStringToNumber(std::string_view text) {
  const std::string_view s = trimJs(text);
  if (s.empty()) return 0;
  if (s.size() > 2 && s[0] == '0') {
    const char p = s[1];
    if (p == 'x' || p == 'X') return radixInteger(s.substr(2), 16);
    if (p == 'o' || p == 'O') return radixInteger(s.substr(2), 8);
    if (p == 'b' || p == 'B') return radixInteger(s.substr(2), 2);
  }
  const double inf = std::numeric_limits<double>::infinity();
  if (s == "Infinity" || s == "+Infinity") return inf;
  if (s == "-Infinity") return -inf;
  if (!isDecimalLiteral(s)) return std::nan("");
  // The reader takes no "+", which the literal may start with.
  const std::string_view digits = s[0] == '+' ? s.substr(1) : s;
  double x = 0;
  fast_float::from_chars(digits.data(), digits.data() + digits.size(), x);
  return x;
}

}  // namespace qv
