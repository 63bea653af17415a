#pragma once

#include <map>
#include <string>

#include "foundation/json.h"
#include "records/trades/catalogue.h"

// The room trades: every trade other than exterior painting and the
// bathroom, priced room by room from a trade configuration and the trade
// settings record `trades.{key}`.
namespace qv::Trades {

// The room-trade estimate. Never throws on a blank or malformed job.
Json estimateRooms(const Json& job, const TradeConfig& cfg, const Json& tradeSettings, const Json& settings);
// The same with labor-only settled by the caller rather than read from the job.
Json estimateRooms(const Json& job, const TradeConfig& cfg, const Json& tradeSettings, const Json& settings,
                   bool laborOnly);
// The trade dispatcher: a room-trade job to `estimateRooms` with its
// configuration and trade settings.
Json estimate(const Json& job, const Json& settings);
Json estimate(const Json& job, const Json& settings, bool laborOnly);

Json paintSchedule(const Json& job, const Json& rooms, const Json& tradeSettings);
// A paint row's color until one is chosen with the customer.
inline constexpr const char* kColorToChoose = "To be selected";
// What the paint pickers and the schedule's "Color name" boxes show:
// {choices: [{value, label}], colors: [{value, placeholder}]}; a pick reads
// "P1", or "P1 · Agreeable Gray" once its color is named.
Json paintNames(const Json& job);
// The quantity-mode paint rows: walls, ceilings, trim and doors from the takeoff.
Json takeoffPaint(const Json& job, const Json& takeoffQty, const Json& tradeSettings);

// What the screens need of a configuration, as plain JSON.
Json describe(const Json& key);
// Everything the room-trade steps redraw while the user types (in quantity
// mode with the areas' share texts).
Json screenState(const Json& job, const Json& settings, const Json& env);
// The trade settings tab as texts ready to draw.
Json settingsView(const Json& key, const Json& settings);
// Sets rate-book line i's hours from a per-day figure.
Json setPerDay(const Json& key, const Json& settings, const Json& i, const Json& perDay);
// Lines counted in hours, dollars, jobs or weeks have no per-day figure.
bool perDayOffered(const std::string& unit);
// The per-day figure of a line ("" when not offered or no hours).
std::string perDayText(double hpd, double hours, const std::string& unit);

}  // namespace qv::Trades
