/*
 * Maps a trade key to its display name by a linear scan of a constant table, and returns the key
 * unchanged when no row matches.
 */
#include "records/trades/trade_names.h"

#include <string_view>
#include <utility>

namespace qv::Shell {

std::string tradeName(const std::string& key) {
  // The table covers the 23 keys of kTradeKeys plus "simple"; a trade added without a row here
  // shows its raw key.
  static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
      {"exterior", "Exterior painting"},
      {"roof", "Roofing"},
      {"siding", "Siding"},
      {"paint", "Interior painting"},
      {"tile", "Tile"},
      {"floor", "Flooring"},
      {"drywall", "Drywall"},
      {"bath", "Bathroom remodel"},
      {"rough", "Rough carpentry"},
      {"finish", "Finish carpentry"},
      {"ceil", "Ceilings"},
      {"ctop", "Countertops"},
      {"eifs", "EIFS"},
      {"div10", "Division 10 / Specialties"},
      {"glaz", "Glazing (Division 08)"},
      {"insul", "Insulation, air sealing, fire & sound"},
      {"win", "Window & door replacement"},
      {"mason", "Masonry"},
      {"epoxy", "Epoxy & resin floors"},
      {"conc", "Concrete"},
      {"land", "Hardscape & landscape"},
      {"deck", "Decks & fencing"},
      {"quick", "Quick quote (task list)"},
      {"simple", "Line-item estimate"}};
  for (const auto& [k, name] : kNames) {
    if (k == key) return std::string(name);
  }
  // For an unknown key, such as "xyz", the result is "xyz".
  return key;
}

}  // namespace qv::Shell
