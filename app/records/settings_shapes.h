#pragma once

#include "foundation/json.h"

// Fields older versions saved in shapes of their own, and the flags that
// say the one-time "new trades" cards were seen.
namespace qv::Records {

// Rewrites the older shapes of a completed settings record in place: the
// disclaimer acceptance {version, date, name}, the season preset "mild", the
// contractor type "gc" and the single `seenTrades` flag.
void upgradeOlderShapes(Json& settings);
// Marks every "new trades" card as seen.
void markNewTradesSeen(Json& settings);

}  // namespace qv::Records
