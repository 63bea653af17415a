#include "foundation/json_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "foundation/number_text.h"
#include "foundation/utf8.h"

namespace qv {
namespace {

// Bytes a JSON string carries as they are: printable ASCII other than the
// quote and the backslash, looked up in a table as keys and texts are most
// of what is written.
constexpr auto kPlain = [] {
  std::array<bool, 256> table{};
  for (int c = 0x20; c < 0x80; ++c) table[static_cast<size_t>(c)] = c != '"' && c != '\\';
  return table;
}();

bool plain(unsigned char c) {
  return kPlain[c];
}

// Whether none of eight bytes needs escaping: no byte at or above 0x80,
// below 0x20, a quote or a backslash (the usual tests for a zero byte).
bool plainWord(uint64_t w) {
  constexpr uint64_t kOnes = 0x0101010101010101;
  constexpr uint64_t kHighs = 0x8080808080808080;
  const auto zeroIn = [](uint64_t x) { return (x - kOnes) & ~x & kHighs; };
  const uint64_t below = (w - kOnes * 0x20) & ~w & kHighs;
  return ((w & kHighs) | below | zeroIn(w ^ (kOnes * '"')) | zeroIn(w ^ (kOnes * '\\'))) == 0;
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

// Written byte by byte into room for the worst case (every byte escaped):
// keys and texts are short, and a copy call for each run of them cost more
// than the bytes.
void appendString(TextOut& out, const std::string& s) {
  static const char* hex = "0123456789abcdef";
  char* const start = out.room(s.size() * 6 + 2);
  char* p = start;
  *p++ = '"';
  size_t i = 0;
  while (i < s.size()) {
    for (uint64_t word = 0; i + 8 <= s.size(); i += 8, p += 8) {
      std::memcpy(&word, s.data() + i, 8);
      if (!plainWord(word)) break;
      std::memcpy(p, &word, 8);
    }
    if (i == s.size()) break;
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (plain(c)) {
      *p++ = static_cast<char>(c);
      ++i;
      continue;
    }
    if (c >= 0x80) {
      // A malformed byte reads as one U+FFFD, as a browser decodes it.
      size_t next = i;
      const char32_t cp = nextCodePoint(s, next);
      if (cp == 0xFFFD && next == i + 1) {
        std::memcpy(p, "\xEF\xBF\xBD", 3);
        p += 3;
      } else {
        std::memcpy(p, s.data() + i, next - i);
        p += next - i;
      }
      i = next;
      continue;
    }
    *p++ = '\\';
    switch (c) {
      case '"': *p++ = '"'; break;
      case '\\': *p++ = '\\'; break;
      case '\b': *p++ = 'b'; break;
      case '\f': *p++ = 'f'; break;
      case '\n': *p++ = 'n'; break;
      case '\r': *p++ = 'r'; break;
      case '\t': *p++ = 't'; break;
      default:
        *p++ = 'u';
        *p++ = '0';
        *p++ = '0';
        *p++ = hex[c >> 4];
        *p++ = hex[c & 15];
    }
    ++i;
  }
  *p++ = '"';
  out.wrote(static_cast<size_t>(p - start));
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

void appendJson(std::string& text, const Json& root) {
  TextOut out(text);
  std::string scratch;
  scratch.reserve(32);
  // Iterative, so that no record can exhaust the stack of the WebAssembly
  // build. A frame walks the fields of an object or the items of a list
  // straight through their storage.
  using Field = Json::object_t::value_type;
  struct Frame {
    const Field* field;  // the next field of an object
    const Field* fieldsEnd;
    const Json* item;  // the next item of a list
    const Json* itemsEnd;
    bool object;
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
    if (v.is_object()) {
      out.put('{');
      const auto& fields = v.get_ref<const Json::object_t&>();
      stack.push_back({fields.data(), fields.data() + fields.size(), nullptr, nullptr, true, true});
    } else if (v.is_array()) {
      out.put('[');
      const auto& items = v.get_ref<const Json::array_t&>();
      stack.push_back({nullptr, nullptr, items.data(), items.data() + items.size(), false, true});
    } else {
      writeScalar(v);
    }
  };
  open(root);
  while (!stack.empty()) {
    Frame& f = stack.back();
    const bool isObject = f.object;
    if (isObject ? f.field == f.fieldsEnd : f.item == f.itemsEnd) {
      out.put(isObject ? '}' : ']');
      stack.pop_back();
      continue;
    }
    if (!f.first) out.put(',');
    f.first = false;
    const Json* next = nullptr;
    if (isObject) {
      appendString(out, f.field->first);
      out.put(':');
      next = &(f.field++)->second;
    } else {
      next = f.item++;
    }
    open(*next);  // may reallocate `stack`; `f` is not used after this
  }
}

std::string writeJson(const Json& value) {
  std::string out;
  appendJson(out, value);
  return out;
}

}  // namespace qv
