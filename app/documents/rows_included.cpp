/*
 * Builds the proposal's "… included" section from the estimate's rows. Each named row becomes a
 * [name, size] pair, where sizeOf supplies the size and a price share is added when priced. Where
 * the trade has a location label, rows are grouped by location in order of first use. Each group
 * is written as a location paragraph and a two-column list, and rows without a location follow
 * last.
 */
#include <string>
#include <vector>

#include "documents/proposal_parts.h"
#include "foundation/format.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "foundation/text.h"
#include "pricing/price.h"

namespace qv::Docs {
namespace {

// The trade's own description of a row, else its main quantity and unit.
std::string sizeOf(const Trades::TradeConfig& cfg, const Json& row) {
  // A show function wins even when it returns an empty string.
  if (cfg.show) return cfg.show(row);
  if (cfg.roomShowKey.empty()) return "";
  // The size is formatted with one decimal place requested.
  const std::string number = Format::number(N(field(row, cfg.roomShowKey)), 1);
  return cfg.roomShowUnit.empty() ? number : number + " " + cfg.roomShowUnit;
}

struct Group {
  std::string loc;
  Json items = Json::array();
};

}  // namespace

void appendRowsIncluded(Json& blocks, const Trades::TradeConfig& cfg, const Json& job, const Json& est) {
  const Json& rows = field(est, "rooms");
  if (!rows.is_array()) return;
  // Prices need both the trade's showOnProposal flag and the job's rowprice of exactly "Y".
  const bool priced = cfg.showOnProposal && field(job, "rowprice") == "Y";
  // Prices are indexed by row position, including unnamed rows, so skipping those rows below does
  // not shift the others' prices.
  const Json prices = priced ? Trades::rowPrices(est, 1) : Json::array();

  // Locations in order of first use; rows without one go last.
  std::vector<Group> groups;
  Group other;
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::string name = rowName(rows[i]);
    if (name.empty()) continue;
    std::string size = sizeOf(cfg, rows[i]);
    if (priced && i < prices.size()) {
      size += (size.empty() ? "" : " · ") + Format::money(N(prices[i]));
    }
    // Without a location label every row falls into `other`, which produces a single list.
    const std::string loc = cfg.locLabel.empty() ? "" : trimmed(textOf(field(rows[i], "loc")));
    Group* g = &other;
    if (!loc.empty()) {
      g = nullptr;
      for (Group& known : groups) {
        if (known.loc == loc) g = &known;
      }
      // A location not seen before is appended, so groups keep their first-use order.
      if (!g) g = &groups.emplace_back(Group{loc});
    }
    g->items.push_back(Json::array({name, size}));
  }
  // With no named rows the section is left out entirely.
  if (groups.empty() && other.items.empty()) return;

  std::string heading = cfg.roomsLabel + " included";
  if (priced) {
    const Json& options = field(est, "options");
    // The suffix names option index 1. With fewer than two options that name is empty.
    const std::string option =
        options.is_array() && options.size() > 1 ? textOf(field(options[1], "name")) : "";
    heading += " (prices for the " + option + " option)";
  }
  blocks.push_back({{"t", "h"}, {"text", heading}});
  for (Group& g : groups) {
    blocks.push_back({{"t", "p"}, {"text", cfg.locLabel + ": " + g.loc}});
    blocks.push_back({{"t", "cols2"}, {"items", std::move(g.items)}});
  }
  if (other.items.empty()) return;
  // The "Other …" label appears only when location groups come before it; otherwise the list
  // stands alone.
  if (!groups.empty()) blocks.push_back({{"t", "p"}, {"text", "Other " + asciiLower(cfg.roomsLabel)}});
  blocks.push_back({{"t", "cols2"}, {"items", std::move(other.items)}});
}

}  // namespace qv::Docs
