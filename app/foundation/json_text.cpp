#include "foundation/json_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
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
// Writes into room for s.size() * 6 + 2 bytes; returns the end.
char* writeString(char* p, std::string_view s) {
  static const char* hex = "0123456789abcdef";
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
      const auto* const at = reinterpret_cast<const unsigned char*>(s.data()) + i;
      const size_t length = utf8Length(at, at + (s.size() - i));
      if (length == 0) {
        std::memcpy(p, "\xEF\xBF\xBD", 3);
        p += 3;
        ++i;
      } else {
        std::memcpy(p, at, length);
        p += length;
        i += length;
      }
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
  return p;
}

void appendString(TextOut& out, std::string_view s) {
  char* const start = out.room(s.size() * 6 + 2);
  out.wrote(static_cast<size_t>(writeString(start, s) - start));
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

using Field = Json::object_t::value_type;

// Whether a key is an array index ("0" to "4294967294", written without a
// leading zero): a browser's object lists those keys first, in ascending
// order, and its other keys after them in the order they were added.
bool arrayIndex(const std::string& key, uint32_t& index) {
  if (key.empty() || key.size() > 10 || (key[0] == '0' && key.size() > 1)) return false;
  uint64_t v = 0;
  for (const char c : key) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + static_cast<uint64_t>(c - '0');
  }
  if (v > 4294967294u) return false;
  index = static_cast<uint32_t>(v);
  return true;
}

// Appends the fields of an object to `order` in a browser's order when some
// of its keys are array indices; false, appending nothing, when none is,
// which the first character of each key settles for nearly every record.
bool browserOrder(const Json::object_t& fields, std::vector<const Field*>& order) {
  std::vector<std::pair<uint32_t, const Field*>> indexed;
  for (const Field& f : fields) {
    uint32_t index = 0;
    const char first = f.first.empty() ? '\0' : f.first[0];
    if (first >= '0' && first <= '9' && arrayIndex(f.first, index)) indexed.emplace_back(index, &f);
  }
  if (indexed.empty()) return false;
  std::sort(indexed.begin(), indexed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [index, f] : indexed) order.push_back(f);
  for (const Field& f : fields) {
    uint32_t index = 0;
    if (!arrayIndex(f.first, index)) order.push_back(&f);
  }
  return true;
}

}  // namespace

void appendJson(std::string& text, const Json& root) {
  TextOut out(text);
  std::string scratch;
  scratch.reserve(32);
  // Iterative, so that no record can exhaust the stack of the WebAssembly
  // build. A frame walks the fields of an object or the items of a list
  // straight through their storage; an object with array-index keys walks
  // its fields through `order` instead.
  struct Frame {
    const Field* field;  // the next field of an object
    const Field* fieldsEnd;
    size_t ordered;  // or the place of its next field in `order`
    size_t orderedEnd;
    const Json* item;  // the next item of a list
    const Json* itemsEnd;
    bool object;
    bool first;
  };
  std::vector<Frame> stack;
  std::vector<const Field*> order;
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
      const size_t from = order.size();
      if (browserOrder(fields, order)) {
        stack.push_back({nullptr, nullptr, from, order.size(), nullptr, nullptr, true, true});
      } else {
        stack.push_back({fields.data(), fields.data() + fields.size(), 0, 0, nullptr, nullptr, true, true});
      }
    } else if (v.is_array()) {
      out.put('[');
      const auto& items = v.get_ref<const Json::array_t&>();
      stack.push_back({nullptr, nullptr, 0, 0, items.data(), items.data() + items.size(), false, true});
    } else {
      writeScalar(v);
    }
  };
  open(root);
  while (!stack.empty()) {
    Frame& f = stack.back();
    const bool isObject = f.object;
    if (isObject ? f.field == f.fieldsEnd && f.ordered == f.orderedEnd : f.item == f.itemsEnd) {
      out.put(isObject ? '}' : ']');
      stack.pop_back();
      continue;
    }
    if (!f.first) out.put(',');
    f.first = false;
    const Json* next = nullptr;
    if (isObject) {
      const Field* field = f.field != f.fieldsEnd ? f.field++ : order[f.ordered++];
      appendString(out, field->first);
      out.put(':');
      next = &field->second;
    } else {
      next = f.item++;
    }
    open(*next);  // may reallocate `stack`; `f` is not used after this
  }
}

// Keys and texts are short: written on the stack and appended, since room
// for the worst case in `text` itself would be filled with zeros first.
void appendJsonString(std::string& text, std::string_view s) {
  constexpr size_t kShort = 64;
  if (s.size() <= kShort) {
    char buf[kShort * 6 + 2];
    text.append(buf, static_cast<size_t>(writeString(buf, s) - buf));
    return;
  }
  const size_t used = text.size();
  text.resize(used + s.size() * 6 + 2);
  text.resize(static_cast<size_t>(writeString(text.data() + used, s) - text.data()));
}

std::string writeJson(const Json& value) {
  std::string out;
  appendJson(out, value);
  return out;
}

}  // namespace qv
