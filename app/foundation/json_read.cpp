#include <fast_float/fast_float.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "foundation/decimal.h"
#include "foundation/json_text.h"
#include "foundation/text.h"
#include "foundation/utf8.h"

// The reader behind every call into the core: the arguments of each
// keystroke's estimate arrive as JSON text. The JSON library's own reader
// copied every character through a token buffer and printed numbers back
// through the C library, which the WebAssembly build does slowly; this one
// reads straight from the text into the record.
namespace qv {
namespace {

constexpr int kMaxDepth = 512;
constexpr size_t kScanKeys = 32;
// Far above the largest backup a device is allowed to import, and low enough
// that the record it makes fits the WebAssembly core's memory.
constexpr size_t kMaxText = size_t{256} << 20;

enum class Fault { none, syntax, depth };

class Reader {
 public:
  explicit Reader(std::string_view text)
      : p_(reinterpret_cast<const unsigned char*>(text.data())), end_(p_ + text.size()) {}

  Fault read(Json& out) {
    // A byte-order mark, which some editors put before a saved file's text.
    if (end_ - p_ >= 3 && p_[0] == 0xEF && p_[1] == 0xBB && p_[2] == 0xBF) p_ += 3;
    space();
    if (!value(out, 0)) return fault_;
    space();
    return p_ == end_ ? Fault::none : Fault::syntax;
  }

 private:
  bool fail(Fault f = Fault::syntax) {
    fault_ = f;
    return false;
  }

  void space() {
    while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }

  bool literal(const char* word, size_t n) {
    if (static_cast<size_t>(end_ - p_) < n || std::memcmp(p_, word, n) != 0) return fail();
    p_ += n;
    return true;
  }

  bool value(Json& out, int depth) {
    if (p_ == end_) return fail();
    switch (*p_) {
      case '{': return object(out, depth + 1);
      case '[': return array(out, depth + 1);
      case '"': {
        std::string s;
        if (!string(s)) return false;
        out = std::move(s);
        return true;
      }
      case 't': out = true; return literal("true", 4);
      case 'f': out = false; return literal("false", 5);
      case 'n': out = nullptr; return literal("null", 4);
      default: return number(out);
    }
  }

  bool object(Json& out, int depth) {
    if (depth > kMaxDepth) return fail(Fault::depth);
    ++p_;
    out = Json::object();
    auto& fields = static_cast<Json::object_t::Container&>(out.get_ref<Json::object_t&>());
    space();
    if (p_ < end_ && *p_ == '}') {
      ++p_;
      return true;
    }
    std::string key;
    std::unordered_map<std::string, size_t> index;
    while (true) {
      space();
      if (p_ == end_ || *p_ != '"') return fail();
      key.clear();
      if (!string(key)) return false;
      space();
      if (p_ == end_ || *p_ != ':') return fail();
      ++p_;
      space();
      // A repeated key keeps its first place and takes the last value, as
      // in a browser. Small objects are scanned; a large one is indexed so
      // that reading it stays linear in its keys.
      size_t slot = fields.size();
      if (fields.size() < kScanKeys) {
        for (size_t i = 0; i < fields.size(); ++i) {
          if (fields[i].first == key) slot = i;
        }
      } else {
        if (index.empty()) {
          for (size_t i = 0; i < fields.size(); ++i) index.emplace(fields[i].first, i);
        }
        slot = index.emplace(key, fields.size()).first->second;
      }
      if (slot == fields.size()) {
        fields.emplace_back(std::piecewise_construct, std::forward_as_tuple(key), std::forward_as_tuple());
      }
      if (!value(fields[slot].second, depth)) return false;
      space();
      if (p_ == end_) return fail();
      if (*p_ == ',') {
        ++p_;
        continue;
      }
      if (*p_ != '}') return fail();
      ++p_;
      return true;
    }
  }

  bool array(Json& out, int depth) {
    if (depth > kMaxDepth) return fail(Fault::depth);
    ++p_;
    out = Json::array();
    auto& items = out.get_ref<Json::array_t&>();
    space();
    if (p_ < end_ && *p_ == ']') {
      ++p_;
      return true;
    }
    while (true) {
      space();
      items.emplace_back();
      if (!value(items.back(), depth)) return false;
      space();
      if (p_ == end_) return fail();
      if (*p_ == ',') {
        ++p_;
        continue;
      }
      if (*p_ != ']') return fail();
      ++p_;
      return true;
    }
  }

  // Four hex digits after "\u", or -1.
  int unit() {
    if (end_ - p_ < 4) return -1;
    int v = 0;
    for (int i = 0; i < 4; ++i) {
      const int h = hexDigit(static_cast<char>(p_[i]));
      if (h < 0) return -1;
      v = v * 16 + h;
    }
    p_ += 4;
    return v;
  }

  bool string(std::string& out) {
    ++p_;
    while (true) {
      const unsigned char* run = p_;
      while (p_ < end_ && *p_ >= 0x20 && *p_ < 0x80 && *p_ != '"' && *p_ != '\\') ++p_;
      out.append(reinterpret_cast<const char*>(run), static_cast<size_t>(p_ - run));
      if (p_ == end_) return fail();
      const unsigned char c = *p_;
      if (c == '"') {
        ++p_;
        return true;
      }
      if (c < 0x20) return fail();
      if (c >= 0x80) {
        const size_t n = utf8Length(p_, end_);
        if (n == 0) return fail();
        out.append(reinterpret_cast<const char*>(p_), n);
        p_ += n;
        continue;
      }
      if (++p_ == end_) return fail();
      const unsigned char e = *p_++;
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          const int u = unit();
          if (u < 0) return fail();
          // A lone surrogate, which a JavaScript string may hold, arrives
          // as U+FFFD, as a browser's encoder sends it.
          if (u >= 0xD800 && u <= 0xDBFF && end_ - p_ >= 6 && p_[0] == '\\' && p_[1] == 'u') {
            const unsigned char* back = p_;
            p_ += 2;
            const int low = unit();
            if (low >= 0xDC00 && low <= 0xDFFF) {
              appendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) +
                                  (static_cast<char32_t>(low) - 0xDC00));
              break;
            }
            p_ = back;
          }
          appendUtf8(out, u >= 0xD800 && u <= 0xDFFF ? 0xFFFD : static_cast<char32_t>(u));
          break;
        }
        default: return fail();
      }
    }
  }

  static bool digit(unsigned char c) { return c >= '0' && c <= '9'; }

  // Whole numbers become the library's integer kinds, as its own reader made
  // them; the rest a double, exactly as a browser reads the text.
  bool number(Json& out) {
    const unsigned char* start = p_;
    const bool negative = *p_ == '-';
    if (negative) ++p_;
    if (p_ == end_ || !digit(*p_)) return fail();
    uint64_t mantissa = 0;
    int digits = 0;     // significant digits gathered into `mantissa`
    int dropped = 0;    // the power of ten `mantissa` is short of the text's digits
    bool exact = true;  // every digit is in `mantissa`
    const auto take = [&](unsigned char c, bool fraction) {
      if (digits == 0 && c == '0') {
        if (fraction) --dropped;
        return;
      }
      if (digits < 19) {
        mantissa = mantissa * 10 + (c - '0');
        ++digits;
        if (fraction) --dropped;
      } else {
        exact = exact && c == '0';
        if (!fraction) ++dropped;
      }
    };
    if (*p_ == '0') {
      ++p_;
    } else {
      while (p_ < end_ && digit(*p_)) take(*p_++, false);
    }
    bool whole = true;
    if (p_ < end_ && *p_ == '.') {
      whole = false;
      ++p_;
      if (p_ == end_ || !digit(*p_)) return fail();
      while (p_ < end_ && digit(*p_)) take(*p_++, true);
    }
    int exponent = 0;
    if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
      whole = false;
      ++p_;
      bool minus = false;
      if (p_ < end_ && (*p_ == '+' || *p_ == '-')) minus = *p_++ == '-';
      if (p_ == end_ || !digit(*p_)) return fail();
      while (p_ < end_ && digit(*p_)) {
        if (exponent < 100000) exponent = exponent * 10 + (*p_ - '0');
        ++p_;
      }
      if (minus) exponent = -exponent;
    }
    if (whole && !negative && dropped == 0) {
      out = mantissa;
      return true;
    }
    if (whole && !negative) {
      // Twenty digits may still fit.
      uint64_t v = 0;
      bool fits = true;
      for (const unsigned char* q = start; q < p_ && fits; ++q) {
        const auto d = static_cast<uint64_t>(*q - '0');
        fits = v <= (std::numeric_limits<uint64_t>::max() - d) / 10;
        v = v * 10 + d;
      }
      if (fits) {
        out = v;
        return true;
      }
    }
    if (whole && negative && dropped == 0) {
      constexpr auto kLargest = static_cast<uint64_t>(std::numeric_limits<std::int64_t>::max());
      if (mantissa <= kLargest) {
        out = -static_cast<std::int64_t>(mantissa);
        return true;
      }
      if (mantissa == kLargest + 1) {
        out = std::numeric_limits<std::int64_t>::min();
        return true;
      }
    }
    // Up to 15 digits and a power of ten up to 22 are both exact doubles, so
    // one multiplication or division rounds exactly as reading the text
    // does; anything else goes to fast_float, rounded as the C library's
    // reader rounds but reading the text where it lies, without a copy.
    const int power = exponent + dropped;
    double x = 0;
    if (exact && digits <= 15 && power >= -22 && power <= 22) {
      const auto m = static_cast<double>(mantissa);
      x = power >= 0 ? m * kExactPowersOfTen[power] : m / kExactPowersOfTen[-power];
      if (negative) x = -x;
    } else {
      fast_float::from_chars(reinterpret_cast<const char*>(start), reinterpret_cast<const char*>(p_), x);
    }
    if (!std::isfinite(x)) return fail();
    out = x;
    return true;
  }

  const unsigned char* p_;
  const unsigned char* end_;
  Fault fault_ = Fault::none;
};

}  // namespace

JsonRead readJson(std::string_view text) {
  if (text.size() > kMaxText) return {std::nullopt, "The data is too large to read."};
  Json value;
  switch (Reader(text).read(value)) {
    case Fault::none: return {std::move(value), {}};
    case Fault::depth: return {std::nullopt, "The data is nested too deeply."};
    case Fault::syntax: break;
  }
  return {std::nullopt, "The data is not valid JSON."};
}

}  // namespace qv
