/*
 * Builds the "Specialty work by room" table. For each named room, the specs that Trades::roomSpecs
 * returns are written as an item name plus quantityText and joined with " · ". itemName prefers
 * the trade's priced item name for a spec's key. Rooms without specs are left out, and no heading
 * is added when no room qualifies.
 */
#include <string>

#include "documents/proposal_parts.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "pricing/rooms/trades.h"

namespace qv::Docs {
namespace {

// The priced line's name reads better than the room card's question
// ("Wallpaper removal 120 sf", not "Wallpaper removal (sf) 120 sf").
std::string itemName(const Trades::TradeConfig& cfg, const Json& spec) {
  const std::string& key = textOf(field(spec, "key"));
  for (const Trades::Item& item : cfg.items) {
    // Only items flagged as spec are matched by key. Without a match the spec's own label is used.
    if (item.spec && item.key == key) return item.name;
  }
  return textOf(field(spec, "label"));
}

}  // namespace

void appendSpecialtyByRoom(Json& blocks, const Trades::TradeConfig& cfg, const Json& est) {
  const Json& rooms = field(est, "rooms");
  Json rows = Json::array();
  for (const Json& room : listOf(rooms)) {
    const std::string name = rowName(room);
    if (name.empty()) continue;
    std::string included;
    for (const Json& spec : Trades::roomSpecs(cfg.key, room)) {
      const std::string item =
          itemName(cfg, spec) + " " + quantityText(N(field(spec, "qty")), textOf(field(spec, "unit")));
      included += (included.empty() ? "" : " · ") + item;
    }
    // A named room with no specialty items adds no row.
    if (!included.empty()) rows.push_back(Json::array({name, included}));
  }
  if (rows.empty()) return;
  blocks.push_back({{"t", "h"}, {"text", "Specialty work by room"}});
  // The first column is headed with the trade's roomWord and takes a quarter of the width.
  blocks.push_back({{"t", "table"},
                    {"cols", Json::array({{{"label", cfg.roomWord}, {"w", 0.25}, {"bold", true}},
                                          {{"label", "Included"}, {"w", 0.75}}})},
                    {"rows", std::move(rows)}});
}

}  // namespace qv::Docs
