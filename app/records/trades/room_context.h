#pragma once

#include <string_view>

#include "foundation/json.h"

// What a trade configuration's functions see of the job being priced.
namespace qv::Trades {

struct TradeConfig;

struct Ctx {
  const TradeConfig& cfg;
  const Json& rooms;    // the priced rooms with their derived fields
  const Json& answers;  // every answer with its fallback applied
  const Json& ps;       // the paint schedule result, or null
  const Json& T;        // the trade settings record
  double year = 0;
  const Json& items;     // the saved rate book
  const Json& jobLines;  // the job's own custom lines
  const Json& EQ;        // owned equipment settings
  const Json& dz;        // a designed deck, or null
  bool com = false;      // a commercial job with commercial overhead
  Json q = Json::object();
  const Json* lines = nullptr;  // the priced lines, once there are any
  bool single = false;

  // The sum of a room field over the rooms.
  double tot(std::string_view key) const;
  // An answer with its fallback.
  const Json& wv(std::string_view key) const;
  double num(std::string_view key) const;  // a total of `q`
  // Whether some priced line's name holds the text (case ignored).
  bool has(std::string_view text) const;
};

}  // namespace qv::Trades
