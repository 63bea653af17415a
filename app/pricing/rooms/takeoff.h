#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/json.h"
#include "records/trades/trade_config.h"

// Quantity mode as the rooms step draws and edits it: the job's takeoff
// (`takeoff`, a list of {area, i, qty}) grouped into areas, the rate-book
// lines a takeoff line may pick, and the edits the step makes.
namespace qv::Trades {

// The area an entry belongs to; a blank one is "General", as priced.
std::string takeoffArea(const Json& entry);
// The rate-book line an entry picked, when it names a whole index >= 0.
std::optional<size_t> takeoffLine(const Json& entry);
// The job's areas in the order they first appear.
std::vector<std::string> takeoffAreas(const Json& takeoff);
// The name of a new area: "Building A" for the first, else "Area {n}" with
// n the first number from the area count + 1 that no area is named.
std::string newAreaName(const std::vector<std::string>& names);

// A line the takeoff may pick: its index, name and unit as the contractor's
// rate book has them.
struct TakeoffLine {
  size_t i;
  std::string name, unit;
};
// Every line of the trade's rate book (saved name and unit, else the
// configured ones), in order; `offered` false on a custom line whose name
// is still "Custom item {n} (rename)".
struct RateBookLine : TakeoffLine {
  bool offered;
};
std::vector<RateBookLine> rateBookLines(const TradeConfig& cfg, const Json& settings);

// What the rooms step shows for "How you measure" and quantity mode;
// `areas` is the estimate's `areas` (each area's amount and share).
Json takeoffView(const Json& job, const Json& settings, const Json& areas);
// Each area's share text alone, in the order of `takeoffAreas`: what
// typing a quantity changes on the screen.
Json takeoffShares(const Json& takeoff, const Json& areas);
// One edit of the quantity-mode screen: {do: "mode", on}, {do: "addArea"},
// {do: "renameArea", area, to}, {do: "removeArea", area}, {do: "addLine",
// area}, {do: "removeLine", at} or {do: "pick", at, i}. Gives the job fields
// to write ({qmode, takeoff} or {takeoff}), or {error} with one sentence.
Json editTakeoff(const Json& job, const Json& settings, const Json& edit);

}  // namespace qv::Trades
