#include "foundation/function_table.h"
#include "pricing/rooms/takeoff.h"
#include "pricing/rooms/trades.h"

namespace qv {

// Registers the room-trade functions in a function table under Trades.* names so callers can reach
// them by name. The explicit signature on Trades.estimate picks the two-argument overload, since
// estimate is overloaded.
void addTradesFunctions(FunctionTable& t) {
  t.add<Json(const Json&, const Json&)>("Trades.estimate", Trades::estimate);
  t.add("Trades.describe", Trades::describe);
  t.add("Trades.blankRoomJob", Trades::blankRoomJob);
  t.add("Trades.blankRow", Trades::blankRow);
  t.add("Trades.sampleRoomJob", Trades::sampleRoomJob);
  t.add("Trades.roomDefaults", Trades::roomDefaultsOf);
  t.add("Trades.paintSchedule", Trades::paintSchedule);
  t.add("Trades.paintNames", Trades::paintNames);
  t.add("Trades.roomSpecs", Trades::roomSpecs);
  t.add("Trades.screenState", Trades::screenState);
  t.add("Trades.settingsView", Trades::settingsView);
  t.add("Trades.setPerDay", Trades::setPerDay);
  t.add("Trades.takeoffView", Trades::takeoffView);
  t.add("Trades.editTakeoff", Trades::editTakeoff);
}

}  // namespace qv
