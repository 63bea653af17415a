/*
 * Applies one quantity-mode edit to a job's takeoff array. It returns either {takeoff}, with qmode
 * added for a mode switch, or {error: sentence}, and leaves the job untouched. editTakeoff checks
 * that the trade has a configuration, then normalizes the saved takeoff so that non-records become
 * blank lines. It then dispatches on the edit's "do" to the helpers below. Area and line edits are
 * checked against the normalized takeoff before any helper runs, so the helpers can assume their
 * area or index exists.
 */
#include <string>

#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "pricing/rooms/takeoff.h"
#include "pricing/rooms/trades.h"

// The quantity-mode screen's edits. An area lives in its entries, so a new
// area starts with one line still to pick, and an area keeps a blank line
// when its last one is removed: only "remove area" takes it away.
namespace qv::Trades {
namespace {

// A blank line of the area: the pick (i) and the quantity are both empty strings.
Json entry(const std::string& area) {
  return {{"area", area}, {"i", ""}, {"qty", ""}};
}

Json error(const std::string& sentence) {
  return {{"error", sentence}};
}

Json written(Json takeoff) {
  return {{"takeoff", std::move(takeoff)}};
}

// The entry an edit points at, when there is one.
bool validAt(const Json& takeoff, const Json& at) {
  // Refuses non-integers such as 1.5, negatives such as -1, and indexes at or past the end. The
  // sign test runs first, so the cast to size_t never sees a negative.
  return at.is_number_integer() && at.get<long long>() >= 0 &&
         static_cast<size_t>(at.get<long long>()) < takeoff.size();
}

bool hasArea(const Json& takeoff, const std::string& area) {
  // Compares through takeoffArea, so an entry with no area field matches the name that helper
  // gives it ("General" in the tests).
  for (const Json& e : takeoff) {
    if (takeoffArea(e) == area) return true;
  }
  return false;
}

Json addLine(Json takeoff, const std::string& area) {
  // Starts at the end so an area with no entries would be appended, though callers check the area
  // exists first.
  size_t last = takeoff.size();
  for (size_t at = 0; at < takeoff.size(); ++at) {
    // Leaves last one past the area's final entry. With areas A,B,A,General,B, adding to A gives
    // last = 3 and so A,B,A,A,General,B.
    if (takeoffArea(takeoff[at]) == area) last = at + 1;
  }
  takeoff.insert(takeoff.begin() + static_cast<std::ptrdiff_t>(last), entry(area));
  return written(std::move(takeoff));
}

Json removeLine(Json takeoff, size_t at) {
  // The name is read before the erase, since the erase shifts later entries down.
  const std::string area = takeoffArea(takeoff[at]);
  takeoff.erase(takeoff.begin() + static_cast<std::ptrdiff_t>(at));
  // If that was the area's last entry, a blank line goes back at the same index, so the area stays
  // and the entries after it keep their positions. Removing index 3, the only General entry,
  // reinserts {General, "", ""} at 3.
  if (!hasArea(takeoff, area)) takeoff.insert(takeoff.begin() + static_cast<std::ptrdiff_t>(at), entry(area));
  return written(std::move(takeoff));
}

Json renameArea(Json takeoff, const std::string& area, const std::string& to) {
  // An empty name, or one made only of spaces and tabs, is refused.
  if (to.find_first_not_of(" \t") == std::string::npos) return error("Type a name for the area.");
  // Renaming an area to its own name skips this check. Renaming onto another existing area is
  // refused rather than merging the two.
  if (to != area && hasArea(takeoff, to)) return error("Another area is already named " + to + ".");
  for (Json& e : takeoff) {
    // Writes the field explicitly, so entries that had no area but read as this area now carry the
    // new name.
    if (takeoffArea(e) == area) e["area"] = to;
  }
  return written(std::move(takeoff));
}

// Keeps the entries of every other area in their order. Removing the only area leaves an empty
// array.
Json removeArea(const Json& takeoff, const std::string& area) {
  Json kept = Json::array();
  for (const Json& e : takeoff) {
    if (takeoffArea(e) != area) kept.push_back(e);
  }
  return written(std::move(kept));
}

}  // namespace

Json editTakeoff(const Json& job, const Json& settings, const Json& edit) {
  const TradeConfig* cfg = configOf(textOf(field(job, "trade")));
  // Without a configuration nothing else about the job is read.
  if (!cfg) return error("This trade has no quantity mode.");
  // Entries saved as anything but a record become blank lines of "General",
  // where the screen shows them, so positions stay those the screen drew.
  const Json& saved = field(job, "takeoff");
  // A takeoff saved as anything but an array, such as the number 7, counts as no lines.
  Json takeoff = saved.is_array() ? saved : Json::array();
  for (Json& e : takeoff) {
    if (!e.is_object()) e = entry("");
  }
  const std::string& what = textOf(field(edit, "do"));
  const std::string& area = textOf(field(edit, "area"));
  const Json& at = field(edit, "at");
  if (what == "mode") {
    // Only a JSON true switches the mode on; any other value, including "Y", switches it off.
    const bool on = field(edit, "on") == true;
    // Switching on with no lines starts one area holding a blank line. In both directions existing
    // lines are returned as they are, so quantities survive a round trip.
    if (on && takeoff.empty()) takeoff.push_back(entry(newAreaName({})));
    return {{"qmode", on ? "Y" : ""}, {"takeoff", std::move(takeoff)}};
  }
  if (what == "addArea") {
    // The new name is chosen from every area in use, so the new entry never joins an existing
    // area.
    takeoff.push_back(entry(newAreaName(takeoffAreas(takeoff))));
    return written(std::move(takeoff));
  }
  if (what == "renameArea" || what == "removeArea" || what == "addLine") {
    // Checked once for all three edits so that the helpers can assume the area exists.
    if (!hasArea(takeoff, area)) return error("That area is no longer on this job.");
    if (what == "renameArea") return renameArea(std::move(takeoff), area, textOf(field(edit, "to")));
    if (what == "removeArea") return removeArea(takeoff, area);
    return addLine(std::move(takeoff), area);
  }
  if (what == "removeLine" || what == "pick") {
    if (!validAt(takeoff, at)) return error("That line is no longer on this job.");
    // validAt has already shown at is a non-negative integer below the size.
    if (what == "removeLine") return removeLine(std::move(takeoff), at.get<size_t>());
    const Json& i = field(edit, "i");
    const std::optional<size_t> line = takeoffLine(edit);
    // A blank i clears the pick. Any other value must read through takeoffLine as an index inside
    // the rate book, so 500 and 1.5 are refused. The tests show the text "4" is stored as the
    // number 4.
    if (!blank(i) && !(line && *line < rateBookLines(*cfg, settings).size()))
      return error("That line is not in the rate book.");
    // When i is blank, line is empty and the pick becomes an empty string.
    takeoff[at.get<size_t>()]["i"] = line ? Json(*line) : Json("");
    return written(std::move(takeoff));
  }
  return error("That change can't be made here.");
}

}  // namespace qv::Trades
