#pragma once

#include <string_view>

// What the shell and the documents know of a trade priced by the room-trade
// estimate before any pricing: the name of its measuring list, whether it is
// measured as rows of kinds (the exterior-style trades, whose finish
// schedule is called "Selections"), whether it has a paint schedule and
// whether it keeps a finish schedule. A trade's configuration, once written,
// says the same.
namespace qv::Trades {

struct TradeOutline {
  std::string_view key, rowsLabel;
  bool rowKinds = false, paintSchedule = false, finishes = false;
};

// The outline of a trade key, or null for exterior painting, the bathroom
// remodel, line items and unknown keys.
const TradeOutline* outlineOf(std::string_view key);

}  // namespace qv::Trades
