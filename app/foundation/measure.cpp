#include "foundation/measure.h"

#include <fast_float/fast_float.h>

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/decimal.h"
#include "foundation/number_text.h"
#include "foundation/spreadsheet.h"
#include "foundation/text.h"
#include "foundation/utf8.h"

namespace qv::Measure {
namespace {

using std::string_view;
constexpr size_t kFail = string_view::npos;

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Lower case, marks unified, white space runs to one blank, trimmed. Every
// character outside ASCII that is not a mark becomes DEL, which no form
// accepts, so the forms below can work on bytes.
std::string normalise(string_view raw) {
  const string_view text = trimJs(raw);
  std::string marks;
  marks.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const char32_t c = nextCodePoint(text, i);
    if (isJsWhitespace(c)) {
      if (marks.empty() || marks.back() != ' ') marks += ' ';
    } else if (c == 0x2032 || c == 0x2019 || c == 0xB4 || c == '`' || c == '\'') {
      if (!marks.empty() && marks.back() == '\'') {
        marks.back() = '"';
      } else {
        marks += '\'';
      }
    } else if (c == 0x2033 || c == 0x201D || c == 0x201C) {
      marks += '"';
    } else if (c < 0x80) {
      marks += asciiLower(static_cast<char>(c));
    } else {
      marks += '\x7f';
    }
  }
  return marks;
}

// Drops commas that separate groups of three digits: 1,250.5 → 1250.5.
std::string dropThousandsCommas(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    const bool grouping = s[i] == ',' && i > 0 && isDigit(s[i - 1]) && i + 3 < s.size() &&
                          isDigit(s[i + 1]) && isDigit(s[i + 2]) && isDigit(s[i + 3]) &&
                          (i + 4 == s.size() || !isDigit(s[i + 4]));
    if (!grouping) out += s[i];
  }
  return out;
}

struct Match {
  size_t end = kFail;
  double value = 0;
};

size_t digitsEnd(string_view s, size_t p) {
  while (p < s.size() && isDigit(s[p])) ++p;
  return p;
}

// Digits with at most one point. Up to 15 digits the value is an exact
// integer over an exact power of ten, one correctly rounded division, which
// is what reading the text gives; longer runs go to the full decimal reader.
double readNumber(string_view token) {
  double mantissa = 0;
  int digits = 0;
  int decimals = 0;
  bool afterPoint = false;
  for (char c : token) {
    if (c == '.') {
      afterPoint = true;
      continue;
    }
    mantissa = mantissa * 10 + (c - '0');
    ++digits;
    if (afterPoint) ++decimals;
  }
  if (digits <= 15) return mantissa / pow10(decimals);
  double x = 0;
  fast_float::from_chars(token.data(), token.data() + token.size(), x);
  return x;
}

// N: digits with an optional point and decimals, or a point and digits.
Match number(string_view s, size_t p) {
  size_t e = digitsEnd(s, p);
  if (e > p) {
    if (e < s.size() && s[e] == '.') e = digitsEnd(s, e + 1);
  } else if (p < s.size() && s[p] == '.' && p + 1 < s.size() && isDigit(s[p + 1])) {
    e = digitsEnd(s, p + 1);
  } else {
    return {};
  }
  return {e, readNumber(s.substr(p, e - p))};
}

size_t optionalSpace(string_view s, size_t p) {
  return p < s.size() && s[p] == ' ' ? p + 1 : p;
}

// F: digits, optional blank, "/", optional blank, digits.
Match fraction(string_view s, size_t p) {
  const size_t a = digitsEnd(s, p);
  if (a == p) return {};
  size_t q = optionalSpace(s, a);
  if (q >= s.size() || s[q] != '/') return {};
  q = optionalSpace(s, q + 1);
  const size_t b = digitsEnd(s, q);
  if (b == q) return {};
  return {b, readNumber(s.substr(p, a - p)) / readNumber(s.substr(q, b - q))};
}

// A handful of alternatives, without touching the heap.
template <typename T>
struct Few {
  T items[5];
  size_t count = 0;
  void push_back(T v) { items[count++] = v; }
  const T* begin() const { return items; }
  const T* end() const { return items + count; }
};

// I: N optionally followed by a blank and F, or F alone; every reading, the
// longest first, since what follows decides which one the whole text takes.
Few<Match> inchAmounts(string_view s, size_t p) {
  Few<Match> out;
  const Match n = number(s, p);
  if (n.end != kFail) {
    if (n.end < s.size() && s[n.end] == ' ') {
      const Match f = fraction(s, n.end + 1);
      if (f.end != kFail) out.push_back({f.end, n.value + f.value});
    }
    out.push_back(n);
  }
  const Match f = fraction(s, p);
  if (f.end != kFail) out.push_back(f);
  return out;
}

bool wordAt(string_view s, size_t p, string_view w) {
  return s.substr(p, w.size()) == w;
}

// Every end position of a mark from the list that starts at p.
Few<size_t> marksAt(string_view s, size_t p, std::initializer_list<string_view> marks) {
  Few<size_t> out;
  for (string_view m : marks) {
    if (wordAt(s, p, m)) out.push_back(p + m.size());
  }
  return out;
}

Few<size_t> feetMarks(string_view s, size_t p) {
  return marksAt(s, p, {"'", "ft.", "ft", "feet", "foot"});
}

Few<size_t> inchMarks(string_view s, size_t p) {
  return marksAt(s, p, {"\"", "inches", "inch", "in.", "in"});
}

bool endsWithOptionalInchMark(string_view s, size_t p) {
  p = optionalSpace(s, p);
  if (p == s.size()) return true;
  for (size_t e : inchMarks(s, p)) {
    if (e == s.size()) return true;
  }
  return false;
}

// After feet and a separator: an optional inch amount, an optional inch mark.
// Gives the inches (0 when there are none), or nothing.
std::optional<double> inchesToEnd(string_view s, size_t p) {
  p = optionalSpace(s, p);
  if (endsWithOptionalInchMark(s, p)) return 0.0;
  for (const Match& i : inchAmounts(s, p)) {
    if (endsWithOptionalInchMark(s, i.end)) return i.value;
  }
  return std::nullopt;
}

struct Reading {
  enum Kind { kUnread, kPlain, kNote, kError } kind = kUnread;
  double feet = 0;
  double inches = 0;
  bool checkInches = false;  // feet and inches typed together
  std::string error;
};

Reading plainNumber(string_view s) {
  const Match n = number(s, 0);
  if (n.end == s.size()) return {Reading::kPlain, n.value, 0, false, {}};
  return {};
}

Reading numberAndFraction(string_view s) {
  const Match n = number(s, 0);
  if (n.end == kFail || n.end >= s.size() || s[n.end] != ' ') return {};
  const Match f = fraction(s, n.end + 1);
  if (f.end == s.size()) return {Reading::kNote, n.value + f.value, 0, false, {}};
  return {};
}

Reading fractionAlone(string_view s) {
  const Match f = fraction(s, 0);
  if (f.end == s.size()) return {Reading::kNote, f.value, 0, false, {}};
  return {};
}

// N followed by a metric unit; the value is in metres.
std::optional<double> metric(string_view s) {
  const Match n = number(s, 0);
  if (n.end == kFail) return std::nullopt;
  const size_t p = optionalSpace(s, n.end);
  const string_view unit = s.substr(p);
  if (unit == "mm") return n.value / 1000;
  if (unit == "cm") return n.value / 100;
  if (unit == "m" || unit == "meter" || unit == "meters" || unit == "metre" || unit == "metres") {
    return n.value;
  }
  return std::nullopt;
}

Reading inchesAlone(string_view s) {
  for (const Match& i : inchAmounts(s, 0)) {
    const size_t p = optionalSpace(s, i.end);
    for (size_t e : inchMarks(s, p)) {
      if (e == s.size()) return {Reading::kNote, 0, i.value, false, {}};
    }
  }
  return {};
}

Reading feetThenInches(string_view s) {
  const Match n = number(s, 0);
  if (n.end == kFail) return {};
  for (size_t e : feetMarks(s, optionalSpace(s, n.end))) {
    if (const auto inches = inchesToEnd(s, e)) return {Reading::kNote, n.value, *inches, true, {}};
    // Plans put a hyphen between the feet and the inches: 13'-6".
    const size_t dash = optionalSpace(s, e);
    if (dash < s.size() && s[dash] == '-') {
      if (const auto inches = inchesToEnd(s, dash + 1)) return {Reading::kNote, n.value, *inches, true, {}};
    }
  }
  return {};
}

Reading feetDashInches(string_view s) {
  const Match n = number(s, 0);
  if (n.end == kFail) return {};
  const size_t p = optionalSpace(s, n.end);
  if (p >= s.size() || s[p] != '-') return {};
  if (const auto inches = inchesToEnd(s, p + 1)) return {Reading::kNote, n.value, *inches, true, {}};
  return {};
}

Reading feetSpaceInches(string_view s) {
  const Match n = number(s, 0);
  if (n.end == kFail || n.end >= s.size() || s[n.end] != ' ') return {};
  for (const Match& i : inchAmounts(s, n.end + 1)) {
    const size_t p = optionalSpace(s, i.end);
    for (size_t e : inchMarks(s, p)) {
      if (e == s.size()) return {Reading::kNote, n.value, i.value, true, {}};
    }
  }
  return {};
}

// Two plain numbers with a blank between: most likely feet and inches with
// the marks left out, so say how to type it.
Reading twoNumbers(string_view s) {
  const Match a = number(s, 0);
  if (a.end == kFail || a.end >= s.size() || s[a.end] != ' ') return {};
  const Match b = number(s, a.end + 1);
  if (b.end != s.size()) return {};
  const string_view at = s.substr(0, a.end);
  const string_view bt = s.substr(a.end + 1);
  Reading r;
  r.kind = Reading::kError;
  if (b.value < 12) {
    r.error = "Type " + std::string(at) + "' " + std::string(bt) + "\" (or " + std::string(at) +
              std::string(bt) + ")";
  } else {
    r.error = "Type one length, like " + std::string(at) + ".5";
  }
  return r;
}

Reading read(string_view s, bool inchField) {
  for (auto form : {plainNumber, numberAndFraction, fractionAlone}) {
    Reading r = form(s);
    if (r.kind != Reading::kUnread) {
      // The amount is already in the field's unit.
      if (inchField) std::swap(r.feet, r.inches);
      return r;
    }
  }
  if (const auto metres = metric(s)) {
    return inchField ? Reading{Reading::kNote, 0, *metres / 0.0254, false, {}}
                     : Reading{Reading::kNote, *metres / 0.3048, 0, false, {}};
  }
  for (auto form : {inchesAlone, feetThenInches, feetDashInches, feetSpaceInches, twoNumbers}) {
    Reading r = form(s);
    if (r.kind != Reading::kUnread) return r;
  }
  Reading r;
  r.kind = Reading::kError;
  r.error = inchField ? "Not a length: try 42 or 3' 6\"" : "Not a length: try 12' 6\" or 12.5";
  return r;
}

Json result(const Json& v, const Json& err, const Json& shown) {
  Json out = Json::object();
  out["v"] = v;
  out["err"] = err;
  out["shown"] = shown;
  return out;
}

std::string textOf(const Json& text) {
  if (text.is_string()) return text.get<std::string>();
  if (text.is_number()) return numberText(text.get<double>());
  if (text.is_boolean()) return text.get<bool>() ? "true" : "false";
  if (text.is_null()) return "";
  return "\x7f";  // a list or a record is never a length
}

}  // namespace

Json parseLength(const Json& text, const Json& unit) {
  const bool inchField = unit.is_string() && unit.get_ref<const std::string&>() == "in";
  const std::string s = dropThousandsCommas(normalise(textOf(text)));
  if (s.empty()) return result("", nullptr, nullptr);
  const Reading r = read(s, inchField);
  if (r.kind == Reading::kError) return result("", r.error, nullptr);
  if (r.checkInches && std::isfinite(r.inches) && r.inches >= 12) {
    return result("",
                  "Inches must be under 12 (or type " + numberText(Engine::ROUND(r.inches, 2)) + "\" alone)",
                  nullptr);
  }
  const double length = inchField ? r.feet * 12 + r.inches : r.feet + r.inches / 12;
  if (!std::isfinite(length) || length < 0) return result("", "Not a length", nullptr);
  const double v = Engine::ROUND(length, inchField ? 3 : 4);
  // Rounding scales the length up first, which overflows from about 1e304.
  if (!std::isfinite(v)) return result("", "Not a length", nullptr);
  if (r.kind == Reading::kPlain) return result(v, nullptr, nullptr);
  return result(v, nullptr, "= " + numberText(Engine::ROUND(v, 2)) + (inchField ? " in" : " ft"));
}

}  // namespace qv::Measure
