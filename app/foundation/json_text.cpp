#include "foundation/json_text.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "foundation/number_text.h"
#include "foundation/utf8.h"

namespace qv {
namespace {

constexpr int kMaxDepth = 512;

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The code unit of a "\uXXXX" escape starting at i, or -1.
int escapedUnit(std::string_view t, size_t i) {
  if (i + 6 > t.size() || t[i] != '\\' || t[i + 1] != 'u') return -1;
  int v = 0;
  for (size_t k = i + 2; k < i + 6; ++k) {
    const int h = hexValue(t[k]);
    if (h < 0) return -1;
    v = v * 16 + h;
  }
  return v;
}

bool isHigh(int u) {
  return u >= 0xD800 && u <= 0xDBFF;
}
bool isLow(int u) {
  return u >= 0xDC00 && u <= 0xDFFF;
}

// One pass that checks the nesting depth and replaces lone surrogate
// escapes. Returns false when the nesting is too deep. `fixed` is left empty
// when the text needs no change, so the common case copies nothing.
bool prepare(std::string_view t, std::string& fixed) {
  int depth = 0;
  bool inString = false;
  size_t copiedUpTo = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (!inString) {
      if (c == '"') {
        inString = true;
      } else if (c == '[' || c == '{') {
        if (++depth > kMaxDepth) return false;
      } else if (c == ']' || c == '}') {
        --depth;
      }
      continue;
    }
    if (c == '"') {
      inString = false;
    } else if (c == '\\') {
      const int u = escapedUnit(t, i);
      if (u < 0) {
        ++i;  // a two-character escape; the parser judges it
        continue;
      }
      if (isHigh(u) && isLow(escapedUnit(t, i + 6))) {
        i += 11;
        continue;
      }
      if (isHigh(u) || isLow(u)) {
        fixed.append(t.substr(copiedUpTo, i - copiedUpTo));
        fixed += "\\ufffd";
        copiedUpTo = i + 6;
      }
      i += 5;
    }
  }
  if (copiedUpTo > 0) fixed.append(t.substr(copiedUpTo));
  return true;
}

// Bytes a JSON string carries as they are: printable ASCII other than the
// quote and the backslash.
bool plain(unsigned char c) {
  return c >= 0x20 && c < 0x80 && c != '"' && c != '\\';
}

// Appends to a text through a raw pointer, growing it in large steps: a
// record's text is mostly short keys, punctuation and numbers, and a
// checked append for each of them cost more than the writing itself.
class TextOut {
 public:
  explicit TextOut(std::string& out) : out_(out), used_(out.size()) {}
  TextOut(const TextOut&) = delete;
  TextOut& operator=(const TextOut&) = delete;
  ~TextOut() { out_.resize(used_); }

  char* room(size_t n) {
    if (used_ + n > out_.size()) out_.resize(std::max(out_.size() * 2, used_ + n + 1024));
    return out_.data() + used_;
  }
  void wrote(size_t n) { used_ += n; }
  void put(char c) {
    *room(1) = c;
    ++used_;
  }
  void put(const char* text, size_t n) {
    std::memcpy(room(n), text, n);
    used_ += n;
  }

 private:
  std::string& out_;
  size_t used_;
};

void appendString(TextOut& out, const std::string& s) {
  static const char* hex = "0123456789abcdef";
  out.put('"');
  size_t i = 0;
  while (i < s.size()) {
    // Runs of plain bytes, which is nearly all text, go in one copy.
    size_t run = i;
    while (run < s.size() && plain(static_cast<unsigned char>(s[run]))) ++run;
    out.put(s.data() + i, run - i);
    i = run;
    if (i == s.size()) break;
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 0x80) {
      // A malformed byte reads as one U+FFFD, as a browser decodes it.
      size_t next = i;
      const char32_t cp = nextCodePoint(s, next);
      if (cp == 0xFFFD && next == i + 1) {
        out.put("\xEF\xBF\xBD", 3);
      } else {
        out.put(s.data() + i, next - i);
      }
      i = next;
      continue;
    }
    switch (c) {
      case '"': out.put("\\\"", 2); break;
      case '\\': out.put("\\\\", 2); break;
      case '\b': out.put("\\b", 2); break;
      case '\f': out.put("\\f", 2); break;
      case '\n': out.put("\\n", 2); break;
      case '\r': out.put("\\r", 2); break;
      case '\t': out.put("\\t", 2); break;
      default: {
        const char escape[] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 15]};
        out.put(escape, sizeof escape);
      }
    }
    ++i;
  }
  out.put('"');
}

void appendNumber(TextOut& out, std::string& scratch, double x) {
  if (!std::isfinite(x)) {
    out.put("null", 4);
    return;
  }
  scratch.clear();
  appendNumberText(scratch, x);
  out.put(scratch.data(), scratch.size());
}

}  // namespace

JsonRead readJson(std::string_view text) {
  std::string fixed;
  if (!prepare(text, fixed)) return {std::nullopt, "The data is nested too deeply."};
  const std::string_view source = fixed.empty() ? text : std::string_view(fixed);
  Json value = Json::parse(source.begin(), source.end(), nullptr, false);
  if (value.is_discarded()) return {std::nullopt, "The data is not valid JSON."};
  return {std::move(value), {}};
}

void appendJson(std::string& text, const Json& root) {
  TextOut out(text);
  std::string scratch;
  scratch.reserve(32);
  // Iterative, so that no record can exhaust the stack of the WebAssembly build.
  struct Frame {
    const Json* node;
    Json::const_iterator it;
    bool first;
  };
  std::vector<Frame> stack;
  auto writeScalar = [&](const Json& v) {
    switch (v.type()) {
      case Json::value_t::string: appendString(out, v.get_ref<const std::string&>()); break;
      case Json::value_t::boolean: v.get<bool>() ? out.put("true", 4) : out.put("false", 5); break;
      case Json::value_t::number_integer:
        appendNumber(out, scratch, static_cast<double>(v.get<std::int64_t>()));
        break;
      case Json::value_t::number_unsigned:
        appendNumber(out, scratch, static_cast<double>(v.get<std::uint64_t>()));
        break;
      case Json::value_t::number_float: appendNumber(out, scratch, v.get<double>()); break;
      default: out.put("null", 4); break;
    }
  };
  auto open = [&](const Json& v) {
    if (v.is_object() || v.is_array()) {
      out.put(v.is_object() ? '{' : '[');
      stack.push_back({&v, v.cbegin(), true});
    } else {
      writeScalar(v);
    }
  };
  open(root);
  while (!stack.empty()) {
    Frame& f = stack.back();
    if (f.it == f.node->cend()) {
      out.put(f.node->is_object() ? '}' : ']');
      stack.pop_back();
      continue;
    }
    if (!f.first) out.put(',');
    f.first = false;
    const auto it = f.it++;
    if (f.node->is_object()) {
      appendString(out, it.key());
      out.put(':');
    }
    open(*it);  // may reallocate `stack`; `f` is not used after this
  }
}

std::string writeJson(const Json& value) {
  std::string out;
  appendJson(out, value);
  return out;
}

}  // namespace qv
