/*
 * Lists every trade in Product::kPricedTrades for the New estimate screen, with its name, a
 * one-line description and whether the settings' tradesOn switches it on; a trade switched on but
 * not in that list never appears.
 */
#include "foundation/product.h"
#include "foundation/record_field.h"
#include "records/trades/trade_names.h"
#include "shell/shell.h"

namespace qv::Shell {
namespace {

// The line under each trade's name on the New estimate screen.
std::string description(std::string_view trade) {
  if (trade == "exterior") return "Whole-house exterior repaints, side by side.";
  if (trade == "paint") return "Room by room, with a paint schedule.";
  // Any other priced trade gets an empty description.
  return "";
}

}  // namespace

Json offeredTrades(const Json& settings) {
  const Json& on = field(settings, "tradesOn");
  Json trades = Json::array();
  for (std::string_view key : Product::kPricedTrades) {
    const std::string k(key);
    trades.push_back(
        {{"key", k}, {"name", tradeName(k)}, {"desc", description(key)}, {"on", truthy(field(on, k))}});
  }
  return trades;
}

}  // namespace qv::Shell
