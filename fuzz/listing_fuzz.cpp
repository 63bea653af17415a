// The listing reader takes whatever a contractor pastes from a listing or an
// assessor's page. Every fact it hands back must come from the text itself
// (or be empty), numbers must be usable, and the words it maps to the
// engine's picks must always name a row the engine has.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "pricing/exterior/listing_reader.h"

namespace {

using qv::Json;

constexpr std::array<std::string_view, 6> kFacts = {"living", "stories", "year",
                                                    "siding", "address", "neighborhood"};
constexpr std::array<std::string_view, 8> kSubstrates = {
    "Cedar shake / shingle", "Rough-sawn / log", "T1-11 / plywood panel", "Vinyl / metal siding",
    "Fiber cement siding",   "Stucco / EIFS",    "CMU / masonry",         "Wood lap siding"};
constexpr std::array<std::string_view, 6> kStories = {"1 story",   "1.5 story", "2 story",
                                                      "2.5 story", "3 story",   "3+ story / steep lot"};

bool isAsciiSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

template <size_t N>
bool oneOf(const std::array<std::string_view, N>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::string upperAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const Json facts = qv::Engine::parseListing(text);

  QV_FUZZ_CHECK(facts.is_object() && facts.size() == kFacts.size(), "not the six facts");
  size_t k = 0;
  for (auto it = facts.begin(); it != facts.end(); ++it, ++k) {
    QV_FUZZ_CHECK(it.key() == kFacts[k], "facts out of order at " + it.key());
  }
  for (const char* name : {"living", "stories", "year"}) {
    const Json& v = facts[name];
    QV_FUZZ_CHECK(v == "" || v.is_number(), std::string(name) + " is neither a number nor empty");
    // Digits read from the text: never negative, never NaN. A run of
    // hundreds of digits may be Infinity, as Number() reads it.
    if (v.is_number()) QV_FUZZ_CHECK(v.get<double>() >= 0, std::string(name) + " is not a count");
  }
  for (const char* name : {"siding", "address", "neighborhood"}) {
    QV_FUZZ_CHECK(facts[name].is_string(), std::string(name) + " is not text");
    const std::string v = facts[name].get<std::string>();
    if (v.empty()) continue;
    QV_FUZZ_CHECK(text.find(v) != std::string::npos, std::string(name) + " is not in the text: " + v);
    QV_FUZZ_CHECK(v.find_first_of("\r\n") == std::string::npos, std::string(name) + " spans lines: " + v);
    QV_FUZZ_CHECK(!isAsciiSpace(v.front()) && !isAsciiSpace(v.back()),
                  std::string(name) + " is not trimmed: " + v);
  }

  // The picks come from a fixed list whatever the text, and case never
  // changes which.
  const std::string substrate = qv::Engine::substrateFromText(facts["siding"]);
  QV_FUZZ_CHECK(oneOf(kSubstrates, substrate), "no such substrate row: " + substrate);
  const std::string fromText = qv::Engine::substrateFromText(text);
  QV_FUZZ_CHECK(oneOf(kSubstrates, fromText), "no such substrate row: " + fromText);
  QV_FUZZ_CHECK(qv::Engine::substrateFromText(upperAscii(text)) == fromText, "the substrate depends on case");
  const std::string stories = qv::Engine::storiesLabel(facts["stories"]);
  QV_FUZZ_CHECK(oneOf(kStories, stories), "no such stories row: " + stories);
  return 0;
}
