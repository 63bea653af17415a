// The core's JSON reader takes every argument the browser sends. What it
// accepts must survive our writer unchanged as a browser sees a record
// (numbers are doubles, index keys come first), since the browser and the
// core pass records back and forth as text; and it must agree with the JSON
// library's strict reader except where it reads as a browser does on purpose.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/json_text.h"
#include "fuzz_check.h"

namespace {

using Strict = nlohmann::ordered_json;

// Numbers compare as the browser sees them, as doubles, unless both sides
// are whole numbers, which must then be the same whole number.
template <typename A, typename B>
bool sameNumber(const A& a, const B& b, bool wholeExactly) {
  if (wholeExactly && a.is_number_integer() && b.is_number_integer()) {
    if (a.is_number_unsigned() != b.is_number_unsigned()) {
      // The same value may sit in either kind when it is not negative.
      const auto signedOne =
          a.is_number_unsigned() ? b.template get<std::int64_t>() : a.template get<std::int64_t>();
      const auto unsignedOne =
          a.is_number_unsigned() ? a.template get<std::uint64_t>() : b.template get<std::uint64_t>();
      return signedOne >= 0 && static_cast<std::uint64_t>(signedOne) == unsignedOne;
    }
    return a.is_number_unsigned() ? a.template get<std::uint64_t>() == b.template get<std::uint64_t>()
                                  : a.template get<std::int64_t>() == b.template get<std::int64_t>();
  }
  return a.template get<double>() == b.template get<double>();
}

// Whether a key is an array index, which a browser's object lists before
// its other keys, in ascending order: "0" to "4294967294" without a leading
// zero.
bool arrayIndex(const std::string& key, std::uint64_t& index) {
  if (key.empty() || key.size() > 10 || (key[0] == '0' && key.size() > 1)) return false;
  index = 0;
  for (const char c : key) {
    if (c < '0' || c > '9') return false;
    index = index * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return index < 4294967295u;
}

// An object's fields in the order a browser lists them.
template <typename J>
std::vector<std::pair<std::string, const J*>> browserFields(const J& object) {
  std::vector<std::pair<std::uint64_t, std::pair<std::string, const J*>>> indexed;
  std::vector<std::pair<std::string, const J*>> named;
  for (auto it = object.begin(); it != object.end(); ++it) {
    std::uint64_t index = 0;
    if (arrayIndex(it.key(), index)) {
      indexed.push_back({index, {it.key(), &it.value()}});
    } else {
      named.push_back({it.key(), &it.value()});
    }
  }
  std::sort(indexed.begin(), indexed.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  std::vector<std::pair<std::string, const J*>> out;
  for (auto& [index, field] : indexed) out.push_back(std::move(field));
  for (auto& field : named) out.push_back(std::move(field));
  return out;
}

// Same structure, texts and numbers, and the same keys in the order a
// browser would list them. Depth is bounded by the reader's own nesting
// limit, so recursion is safe here.
template <typename A, typename B>
bool sameValue(const A& a, const B& b, bool wholeExactly) {
  if (a.is_number() || b.is_number()) return a.is_number() && b.is_number() && sameNumber(a, b, wholeExactly);
  if (a.type() != b.type()) return false;
  if (a.is_string())
    return a.template get_ref<const std::string&>() == b.template get_ref<const std::string&>();
  if (a.is_boolean()) return a.template get<bool>() == b.template get<bool>();
  if (a.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      if (!sameValue(a[i], b[i], wholeExactly)) return false;
    }
    return true;
  }
  if (a.is_object()) {
    if (a.size() != b.size()) return false;
    const auto fieldsA = browserFields(a);
    const auto fieldsB = browserFields(b);
    for (size_t i = 0; i < fieldsA.size(); ++i) {
      if (fieldsA[i].first != fieldsB[i].first ||
          !sameValue(*fieldsA[i].second, *fieldsB[i].second, wholeExactly))
        return false;
    }
    return true;
  }
  return true;  // both null
}

bool validUtf8WithoutControls(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x20) return false;
    size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    if (n == 0 || c > 0xF4 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    }
    i += n;
  }
  return true;
}

// A \u escape of a surrogate: our reader turns a lone one into U+FFFD as a
// browser does, where the strict reader refuses the text. Over-eager (an
// escaped backslash before "uD8.." counts too), which only skips a check.
bool mayHoldSurrogateEscape(std::string_view s) {
  for (size_t at = s.find("\\u"); at != std::string_view::npos; at = s.find("\\u", at + 1)) {
    if (at + 3 < s.size() && (s[at + 2] == 'd' || s[at + 2] == 'D') &&
        std::string_view("89abcdefABCDEF").find(s[at + 3]) != std::string_view::npos) {
      return true;
    }
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const qv::JsonRead first = qv::readJson(text);
  QV_FUZZ_CHECK(first.value.has_value() == first.error.empty(),
                "a refusal comes with a reason, and only a refusal");

  const Strict strict = Strict::parse(text.begin(), text.end(), nullptr, false);
  const bool tooDeep = first.error == "The data is nested too deeply.";
  // The strict reader takes a NUL byte outside a text for the end of input,
  // as a C string ends; the browser reads on and refuses.
  const bool holdsNul = text.find('\0') != std::string_view::npos;
  if (!mayHoldSurrogateEscape(text) && !tooDeep && !holdsNul) {
    QV_FUZZ_CHECK(first.value.has_value() == !strict.is_discarded(),
                  first.value ? std::string("accepted what the strict reader refuses")
                              : "refused valid JSON: " + first.error);
    if (first.value) {
      QV_FUZZ_CHECK(sameValue(*first.value, strict, true), "read differently from the strict reader");
    }
  }
  if (!first.value) return 0;

  const std::string written = qv::writeJson(*first.value);
  QV_FUZZ_CHECK(validUtf8WithoutControls(written), "the writer made text a browser would not: " + written);
  const qv::JsonRead again = qv::readJson(written);
  QV_FUZZ_CHECK(again.value.has_value(), "our own output is refused: " + again.error);
  // Whole numbers past 2^53 are written as a browser writes them, so they
  // come back as the nearest double: the same number to the browser.
  QV_FUZZ_CHECK(sameValue(*first.value, *again.value, false), "the value changed on the way through text");
  QV_FUZZ_CHECK(qv::writeJson(*again.value) == written, "writing is not stable: " + written);
  return 0;
}
