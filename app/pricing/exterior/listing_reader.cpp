#include "pricing/exterior/listing_reader.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "foundation/js_number.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "foundation/text.h"

namespace qv::Engine {
namespace {

using Keys = std::initializer_list<std::string_view>;

std::string_view trim(std::string_view s) {
  const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

bool hasAny(const std::string& text, Keys words) {
  return std::any_of(words.begin(), words.end(),
                     [&](std::string_view w) { return text.find(w) != std::string::npos; });
}

constexpr const char* kWoodLap = "Wood lap siding";

// The siding one material phrase names; within a phrase the first hit of
// this order wins ("cement shingle" is a shingle).
std::optional<std::string> substrateNamed(const std::string& t) {
  if (hasAny(t, {"shake", "shingle"})) return "Cedar shake / shingle";
  if (hasAny(t, {"log", "rough"})) return "Rough-sawn / log";
  if (hasAny(t, {"t1-11", "t-111", "t111", "plywood", "panel"})) return "T1-11 / plywood panel";
  if (hasAny(t, {"vinyl", "metal", "aluminum", "steel"})) return "Vinyl / metal siding";
  if (hasAny(t, {"hardi", "fiber", "cement"})) return "Fiber cement siding";
  if (hasAny(t, {"stucco", "eifs"})) return "Stucco / EIFS";
  if (hasAny(t, {"block", "cmu", "masonry", "brick", "concrete"})) return "CMU / masonry";
  if (hasAny(t, {"wood", "lap", "frame", "clapboard", "board", "cedar", "siding"})) return kWoodLap;
  return std::nullopt;
}

// The material phrases of a lower-cased siding text, split at list marks
// and joining words.
std::vector<std::string> materialParts(const std::string& t) {
  std::vector<std::string> parts(1);
  for (size_t i = 0; i < t.size();) {
    size_t joiner = 0;
    for (std::string_view w : {" and ", " with ", " over "}) {
      if (t.compare(i, w.size(), w) == 0) joiner = w.size();
    }
    if (joiner || std::string_view(",;/&+").find(t[i]) != std::string_view::npos) {
      parts.emplace_back();
      i += joiner ? joiner : 1;
    } else {
      parts.back() += t[i++];
    }
  }
  return parts;
}

class Listing {
 public:
  explicit Listing(std::string_view text) {
    size_t start = 0;
    while (start <= text.size()) {
      size_t end = text.find_first_of("\r\n", start);
      if (end == std::string_view::npos) end = text.size();
      const std::string_view line = trim(text.substr(start, end - start));
      if (!line.empty()) {
        lines_.push_back(line);
        lowered_.push_back(asciiLower(line));
      }
      start = end + 1;
    }
  }

  // The value of the first key some line holds: after the line's first
  // colon, else after the key; when that is empty, the whole next line.
  std::string_view value(Keys keys) const {
    for (std::string_view key : keys) {
      const std::string k = asciiLower(key);
      for (size_t i = 0; i < lines_.size(); ++i) {
        const size_t at = lowered_[i].find(k);
        if (at == std::string::npos) continue;
        const size_t colon = lines_[i].find(':');
        const std::string_view v = trim(colon != std::string_view::npos ? lines_[i].substr(colon + 1)
                                                                        : lines_[i].substr(at + k.size()));
        if (!v.empty()) return v;
        return i + 1 < lines_.size() ? lines_[i + 1] : std::string_view();
      }
    }
    return {};
  }

 private:
  std::vector<std::string_view> lines_;
  std::vector<std::string> lowered_;
};

// The first run of digits, with a decimal part when one follows, once
// thousands commas are gone; empty text when there is none.
Json numberIn(std::string_view value) {
  std::string digits;
  for (char c : value) {
    if (c != ',') digits += c;
  }
  const size_t start = digits.find_first_of("0123456789");
  if (start == std::string::npos) return "";
  size_t end = digits.find_first_not_of("0123456789", start);
  if (end != std::string::npos && digits[end] == '.' && end + 1 < digits.size() &&
      std::isdigit(static_cast<unsigned char>(digits[end + 1]))) {
    end = digits.find_first_not_of("0123456789", end + 1);
  }
  return jsStringToNumber(
      std::string_view(digits).substr(start, end == std::string::npos ? end : end - start));
}

Json storiesFromWords(std::string_view value) {
  const std::string v = asciiLower(value);
  if (hasAny(v, {"three"})) return 3;
  if (hasAny(v, {"tri"})) return 2.5;
  if (hasAny(v, {"two", "split"})) return 2;
  if (hasAny(v, {"one", "ranch", "single"})) return 1;
  return "";
}

Json textIn(std::string_view value) {
  return std::string(value);
}

}  // namespace

Json parseListing(const Json& text) {
  const Listing listing(textOf(text));
  Json stories = numberIn(listing.value({"Stories", "Levels", "Story", "Style"}));
  if (blank(stories)) stories = storiesFromWords(listing.value({"Stories", "Levels", "Story", "Style"}));
  return {
      {"living", numberIn(listing.value({"Living", "Above Grade", "GLA", "Square Feet"}))},
      {"stories", stories},
      {"year", numberIn(listing.value({"Year Built", "Yr Built", "Built"}))},
      {"siding", textIn(listing.value({"Siding", "Exterior Finish", "Exterior", "Construction"}))},
      {"address", textIn(listing.value({"Address", "Situs", "Location", "Street"}))},
      {"neighborhood", textIn(listing.value({"Subdivision", "Neighborhood", "Community"}))},
  };
}

std::string substrateFromText(const Json& text) {
  // A listing names its materials in a list ("Wood, Brick", "Brick and
  // wood"); the house is priced by the one it calls primary, else by the
  // first it names, not by whichever material ranks highest in the list.
  std::optional<std::string> first;
  for (const std::string& part : materialParts(asciiLower(textOf(text)))) {
    std::optional<std::string> named = substrateNamed(part);
    if (!named) continue;
    if (part.find("primary") != std::string::npos) return *named;
    if (!first) first = std::move(named);
  }
  return first.value_or(kWoodLap);
}

std::string storiesLabel(const Json& stories) {
  if (blank(stories)) return "1 story";
  const double n = N(stories);
  if (n <= 1) return "1 story";
  if (n <= 1.5) return "1.5 story";
  if (n <= 2) return "2 story";
  if (n <= 2.5) return "2.5 story";
  if (n <= 3) return "3 story";
  return "3+ story / steep lot";
}

}  // namespace qv::Engine
