#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "foundation/json.h"

// What a trade configuration's functions see of the job being priced.
namespace qv::Trades {

struct TradeConfig;

// One room read once: where the fields the trade reads sit in the saved
// room, its sizes as measured and the figures the trade derives from them.
// Every rule past the reading works on these numbers, never on the record.
struct RoomFigures {
  static constexpr size_t kMaxKeys = 32, kMaxDerived = 16;
  static constexpr size_t kSizes = 6;  // L, W, H, FL, PER, WALL
  const Json* saved = nullptr;
  // The trade's room keys (`TradeConfig::roomKeys`), null when missing.
  std::array<const Json*, kMaxKeys> in{};
  // Where the sizes and the derived figures already sit among the saved
  // fields (a room an earlier estimate wrote into), else past the end.
  std::array<size_t, kSizes + kMaxDerived> at{};
  double L = 0, W = 0, H = 0, FL = 0, PER = 0, WALL = 0;
  // Both sizes or neither: a room with only one is shown but not priced.
  bool sized = false;
  std::array<double, kMaxDerived> out{};

  const Json& value(size_t key) const;
  double num(size_t key) const;
  bool picked(size_t key) const;  // not blank
};

struct Ctx {
  const TradeConfig& cfg;
  std::span<const RoomFigures> rooms;  // the priced rooms with their derived figures
  const Json& answers;                 // every answer with its fallback applied
  const Json& ps;                      // the paint schedule result, or null
  const Json& T;                       // the trade settings record
  double year = 0;
  const Json& items;     // the saved rate book
  const Json& jobLines;  // the job's own custom lines
  const Json& EQ;        // owned equipment settings
  const Json& dz;        // a designed deck, or null
  bool com = false;      // a commercial job with commercial overhead
  Json q = Json::object();
  const Json* lines = nullptr;  // the priced lines, once there are any
  bool single = false;

  // An answer with its fallback.
  const Json& wv(std::string_view key) const;
  double num(std::string_view key) const;  // a total of `q`
  // Whether some priced line's name holds the text (case ignored).
  bool has(std::string_view text) const;
};

}  // namespace qv::Trades
