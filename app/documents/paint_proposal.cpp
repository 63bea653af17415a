/*
 * Adds up to two tables to a proposal's block list. The first is a paint schedule of every paint
 * with gallons above zero. The second is a room-by-room table of the paints on walls, accent
 * walls, ceiling and trim. Rooms refer to paints by schedule id, and paintText looks that id up in
 * the estimate's "ps" rows to add its color; when nothing is picked it prints a dash. Each heading
 * is pushed only when its table has at least one row.
 */
#include <string>

#include "documents/proposal_parts.h"
#include "foundation/format.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"

namespace qv::Docs {
namespace {

constexpr const char* kNone = "—";

// A table column: its label and its share of the width, marked bold only when asked. Each table's
// five widths sum to 1: 0.08+0.25+0.27+0.13+0.27 and 5×0.2.
Json col(const std::string& label, double w, bool bold = false) {
  Json c = {{"label", label}, {"w", w}};
  if (bold) c["bold"] = true;
  return c;
}

std::string colorText(const Json& paint) {
  const std::string& color = textOf(field(paint, "color"));
  const std::string& code = textOf(field(paint, "code"));
  if (code.empty()) return color;
  // Color "Blue" with code "B12" gives "Blue (B12)". A code alone gives "(B12)", and a color alone
  // gives just "Blue".
  return color.empty() ? "(" + code + ")" : color + " (" + code + ")";
}

// The paint schedule row of an id, or null when the id names no paint.
const Json& paintOf(const Json& ps, const std::string& id) {
  const Json& rows = field(ps, "rows");
  if (rows.is_array()) {
    for (const Json& row : rows) {
      // When ids repeat, the first matching row wins.
      if (textOf(field(row, "id")) == id) return row;
    }
  }
  static const Json none;
  return none;
}

// A paint as the crew and customer know it: its id and its color.
std::string paintText(const Json& ps, const Json& pick) {
  const std::string& id = textOf(pick);
  if (id.empty()) return kNone;
  const std::string& color = textOf(field(paintOf(ps, id), "color"));
  // An id with no schedule row, or with a row that has no color, prints as the bare id.
  return color.empty() ? id : id + " " + color;
}

std::string accentText(const Json& ps, const Json& room) {
  const double count = N(field(room, "accn"));
  // Both an accent paint and a count above zero are needed; the negated comparison also rejects a
  // NaN count. Otherwise the result is the paint text, then " x", then the count.
  if (textOf(field(room, "accp")).empty() || !(count > 0)) return kNone;
  return paintText(ps, field(room, "accp")) + " x" + Format::number(count, 1);
}

}  // namespace

void appendPaintSchedule(Json& blocks, const Json& est) {
  const Json& ps = field(est, "ps");
  Json paints = Json::array();
  const Json& rows = field(ps, "rows");
  for (const Json& row : listOf(rows)) {
    // Rows whose gallons are not above zero stay off the schedule, even when they have an id and a
    // color.
    if (!(N(field(row, "gal")) > 0)) continue;
    paints.push_back(Json::array({textOf(field(row, "id")), colorText(row), textOf(field(row, "product")),
                                  textOf(field(row, "sheen")), textOf(field(row, "usedOn"))}));
  }
  if (!paints.empty()) {
    blocks.push_back({{"t", "h"}, {"text", "Paint schedule"}});
    blocks.push_back({{"t", "table"},
                      {"cols", Json::array({col("Paint", 0.08, true), col("Color", 0.25),
                                            col("Product", 0.27), col("Sheen", 0.13), col("Used on", 0.27)})},
                      {"rows", std::move(paints)}});
  }

  Json rooms = Json::array();
  const Json& measured = field(est, "rooms");
  for (const Json& room : listOf(measured)) {
    const std::string name = rowName(room);
    // Unnamed rooms are skipped, so they add no row to the room table.
    if (name.empty()) continue;
    rooms.push_back(Json::array({name, paintText(ps, field(room, "wallp")), accentText(ps, room),
                                 paintText(ps, field(room, "ceilp")), paintText(ps, field(room, "trimp"))}));
  }
  if (!rooms.empty()) {
    blocks.push_back({{"t", "h"}, {"text", "Room by room"}});
    blocks.push_back(
        {{"t", "table"},
         {"cols", Json::array({col("Room", 0.2, true), col("Walls", 0.2), col("Accent wall(s)", 0.2),
                               col("Ceiling", 0.2), col("Trim & doors", 0.2)})},
         {"rows", std::move(rooms)}});
  }
}

}  // namespace qv::Docs
