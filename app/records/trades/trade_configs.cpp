#include <stdexcept>

#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "records/trades/catalogue.h"
#include "records/trades/room_context.h"

namespace qv::Trades {

// Each trade's configuration lives in a file of its own; listing its maker
// here is all a new trade needs.
TradeConfig paintConfig();

const std::map<std::string, TradeConfig>& CONFIGS() {
  static const std::map<std::string, TradeConfig> configs = [] {
    std::map<std::string, TradeConfig> m;
    for (TradeConfig (*make)() : {paintConfig}) {
      TradeConfig c = make();
      // A room keeps the fields and figures it is read into in fixed
      // arrays: a trade that needs more fails here, at its first use.
      if (c.roomKeys.size() > RoomFigures::kMaxKeys || c.derived.size() > RoomFigures::kMaxDerived)
        throw std::logic_error("The " + c.key + " trade reads more room fields than a room keeps.");
      std::string key = c.key;
      m.emplace(std::move(key), std::move(c));
    }
    return m;
  }();
  return configs;
}

const TradeConfig* configOf(const std::string& key) {
  const auto& all = CONFIGS();
  const auto it = all.find(key);
  return it == all.end() ? nullptr : &it->second;
}

}  // namespace qv::Trades
