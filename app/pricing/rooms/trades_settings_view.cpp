#include "foundation/format.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "pricing/rooms/room_engine.h"
#include "pricing/rooms/trades.h"

// The trade's settings tab: the figures it shows that are computed from
// the saved numbers.
namespace qv::Trades {

// Unknown trade keys give null. Otherwise the saved settings are upgraded, then read through
// TradeSettings, which falls back to the trade's cached defaults.
Json settingsView(const Json& key, const Json& settings) {
  const TradeConfig* cfg = configOf(textOf(key));
  if (!cfg) return nullptr;
  const Json T = upgradeSettings(*cfg, field(field(settings, "trades"), cfg->key));
  const TradeSettings ts{T, cachedDefaults(*cfg)};
  const double share = ts.wage("share");
  // Helper share weights the two wages. For example, a lead at 40, a helper at 20 and a share of
  // 0.25 give 40 × 0.75 + 20 × 0.25 = 35.
  const double blended = ts.wage("lead") * (1 - share) + ts.wage("helper") * share;
  const double hpd = ts.num("hpd");
  Json items = Json::array();
  for (size_t i = 0; i < cfg->items.size(); ++i) {
    const Json& unit = field(ts.item(i), "unit");
    items.push_back(
        {{"i", i},
         {"perDay", perDayText(hpd, ts.itemNum(i, "h"), blank(unit) ? cfg->items[i].unit : textOf(unit))}});
  }
  Json flags = Json::array();
  for (const FactorDef& f : cfg->factors) flags.push_back(f.title);
  // The two fixed rows always follow the trade's own factor titles, in this order.
  flags.push_back("Product material (tier ×)");
  flags.push_back("Waste");
  return {{"crewLine", "Crew cost per labor-hour = blended wage × (1 + burden) = " +
                           Format::moneyCents(blended * (1 + ts.wage("burden")))},
          {"items", std::move(items)},
          {"flagNames", std::move(flags)}};
}

}  // namespace qv::Trades
