#pragma once

#include <array>
#include <string_view>

namespace qv {

// The trade keys in the order of the New estimate screen. "simple" (a
// line-item estimate) is a job kind, not a trade of this list.
inline constexpr std::array<std::string_view, 23> kTradeKeys = {
    "exterior", "roof",   "siding", "paint", "tile", "floor", "drywall", "bath",
    "rough",    "finish", "ceil",   "ctop",  "eifs", "div10", "glaz",    "insul",
    "win",      "mason",  "epoxy",  "conc",  "land", "deck",  "quick"};

}  // namespace qv
