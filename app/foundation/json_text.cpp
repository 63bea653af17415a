#include "foundation/json_text.h"

#include <cmath>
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

bool isHigh(int u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLow(int u) { return u >= 0xDC00 && u <= 0xDFFF; }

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

void appendString(std::string& out, const std::string& s) {
  static const char* hex = "0123456789abcdef";
  out += '"';
  for (size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 0x80) {
      // A malformed byte reads as one U+FFFD, as a browser decodes it.
      size_t next = i;
      const char32_t cp = nextCodePoint(s, next);
      if (cp == 0xFFFD && next == i + 1) {
        out += "\xEF\xBF\xBD";
      } else {
        out.append(s, i, next - i);
      }
      i = next - 1;
      continue;
    }
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += hex[c >> 4];
          out += hex[c & 15];
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

void appendNumber(std::string& out, double x) {
  if (!std::isfinite(x)) {
    out += "null";
    return;
  }
  appendNumberText(out, x);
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

void appendJson(std::string& out, const Json& root) {
  // Iterative, so that no record can exhaust the stack of the WebAssembly build.
  struct Frame {
    const Json* node;
    Json::const_iterator it;
    bool first;
  };
  std::vector<Frame> stack;
  auto writeScalar = [&out](const Json& v) {
    switch (v.type()) {
      case Json::value_t::string: appendString(out, v.get_ref<const std::string&>()); break;
      case Json::value_t::boolean: out += v.get<bool>() ? "true" : "false"; break;
      case Json::value_t::number_integer: appendNumber(out, static_cast<double>(v.get<std::int64_t>())); break;
      case Json::value_t::number_unsigned: appendNumber(out, static_cast<double>(v.get<std::uint64_t>())); break;
      case Json::value_t::number_float: appendNumber(out, v.get<double>()); break;
      default: out += "null"; break;
    }
  };
  auto open = [&](const Json& v) {
    if (v.is_object() || v.is_array()) {
      out += v.is_object() ? '{' : '[';
      stack.push_back({&v, v.cbegin(), true});
    } else {
      writeScalar(v);
    }
  };
  open(root);
  while (!stack.empty()) {
    Frame& f = stack.back();
    if (f.it == f.node->cend()) {
      out += f.node->is_object() ? '}' : ']';
      stack.pop_back();
      continue;
    }
    if (!f.first) out += ',';
    f.first = false;
    const auto it = f.it++;
    if (f.node->is_object()) {
      appendString(out, it.key());
      out += ':';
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
