#pragma once

#include <map>
#include <string>

#include "foundation/json.h"
#include "records/trades/trade_config.h"

// The trade catalogue: the fixed configuration of every room trade and the
// records built from it (the trade settings record, a blank job, a new room).
// The saved records are completed from these, and the room-trade engine
// prices with them.
namespace qv::Trades {

// The trade configurations by key.
const std::map<std::string, TradeConfig>& CONFIGS();
// The configuration of a key, or null when the key has none.
const TradeConfig* configOf(const std::string& key);

// A fresh trade settings record.
Json roomDefaults(const TradeConfig& cfg);
Json roomDefaultsOf(const Json& key);
// The trade settings record each configuration starts from, built once.
const Json& cachedDefaults(const TradeConfig& cfg);
// Saved trade settings brought up to this configuration: missing rate-book
// lines appended, extra ones kept (pricing ignores them), new factor options
// merged in the default order, older built-in tier wordings renewed.
Json upgradeSettings(const TradeConfig& cfg, const Json& saved);

Json newRoom(const TradeConfig& cfg);
Json blankRoomJob(const Json& key, const Json& tradeSettings);
Json blankRow(const Json& key, const Json& kind);
Json sampleRoomJob(const Json& key);
// The specialty items set on a room: [{key, label, qty, unit}].
Json roomSpecs(const Json& key, const Json& room);

}  // namespace qv::Trades
