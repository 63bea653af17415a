/*
 * Reads takeoff entries the way readTakeoff prices them, and lists the areas and rate-book lines
 * that the quantity-mode screen offers. takeoffArea and takeoffLine read single entries;
 * takeoffAreas and newAreaName work on area names; rateBookLines lays the saved names and units
 * over the configured items.
 */
#include <algorithm>
#include <cmath>
#include <regex>

#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "pricing/rooms/room_engine.h"
#include "pricing/rooms/takeoff.h"

// The takeoff's areas and lines as the engine reads them: a blank area
// prices as "General", and an entry counts only with a whole line index.
namespace qv::Trades {

std::string takeoffArea(const Json& entry) {
  const std::string& area = textOf(field(entry, "area"));
  return area.empty() ? "General" : area;
}

std::optional<size_t> takeoffLine(const Json& entry) {
  const Json& index = field(entry, "i");
  if (blank(index) || !(index.is_number() || index.is_string())) return std::nullopt;
  const double i = N(index);
  // These rules match readTakeoff, so an entry skipped by pricing is also skipped here.
  if (index.is_string() && i == 0 && textOf(index) != "0") return std::nullopt;
  if (i < 0 || std::floor(i) != i || i > 1e6) return std::nullopt;
  return static_cast<size_t>(i);
}

std::vector<std::string> takeoffAreas(const Json& takeoff) {
  std::vector<std::string> names;
  if (!takeoff.is_array()) return names;
  for (const Json& e : takeoff) {
    std::string name = takeoffArea(e);
    // Names are found by linear search and kept in first-seen order; a blank area and "General"
    // collapse into one.
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
  }
  return names;
}

std::string newAreaName(const std::vector<std::string>& names) {
  const auto taken = [&](const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  if (names.empty()) return "Building A";
  // The search starts at count + 1. With "Building A" and "Area 3", 3 is taken, so the result is
  // "Area 4". The loop ends because the list is finite.
  for (size_t n = names.size() + 1;; ++n) {
    std::string name = "Area " + std::to_string(n);
    if (!taken(name)) return name;
  }
}

std::vector<RateBookLine> rateBookLines(const TradeConfig& cfg, const Json& settings) {
  static const std::regex unnamed(R"(Custom item \d+ \(rename\))");
  const Json& saved = field(field(field(settings, "trades"), cfg.key), "items");
  std::vector<RateBookLine> out;
  out.reserve(cfg.items.size());
  for (size_t i = 0; i < cfg.items.size(); ++i) {
    const Item& it = cfg.items[i];
    const Json& st = itemAt(saved, i);
    const Json& name = field(st, "name");
    const Json& unit = field(st, "unit");
    RateBookLine l{{i, blank(name) ? it.name : textOf(name), blank(unit) ? it.unit : textOf(unit)}, true};
    // Lines with a quantity function are always offered. regex_match needs the whole name to
    // match, so "Custom item 3 (rename) x" is offered too.
    l.offered = it.q || !std::regex_match(l.name, unnamed);
    out.push_back(std::move(l));
  }
  return out;
}

}  // namespace qv::Trades
