#pragma once

#include "foundation/json.h"

namespace qv::Trades {

// A room as the interior painting tests write one: walls P1, ceiling P3,
// trim P4, with `extra` fields laid over it.
inline Json paintedRoom(const char* name, double L, double W, double H, const Json& extra = Json::object()) {
  Json r = {{"name", name}, {"L", L}, {"W", W}, {"H", H}, {"wallp", "P1"}, {"ceilp", "P3"}, {"trimp", "P4"}};
  for (const auto& [k, v] : extra.items()) r[k] = v;
  return r;
}

}  // namespace qv::Trades
