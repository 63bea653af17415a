/*
 * Converts a rate-book line's hours per unit into the units one worker does in an hpd-hour day,
 * and back again. perDayText formats hpd ÷ hours for display. setPerDay takes a typed per-day
 * figure and stores hours = hpd ÷ figure in a copy of the settings.
 */
#include <cstdio>

#include "foundation/number_text.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "pricing/rooms/trades.h"

// The rate book's "Per day" entry: the units one worker does in an
// hpd-hour day, an easier figure to judge than hours per unit.
namespace qv::Trades {

std::string perDayText(double hpd, double hours, const std::string& unit) {
  // Any unit where perDayOffered is false gives an empty string, and so do hours or hpd that are
  // zero, negative or NaN; the negated comparisons are what catch NaN.
  if (!perDayOffered(unit) || !(hours > 0) || !(hpd > 0)) return "";
  const double perDay = hpd / hours;
  // Above 100 the figure is shown whole, e.g. 8 ÷ 0.0059 = 1,355.9 → "1356"; exactly 100 keeps one
  // decimal as "100.0".
  if (perDay > 100) return numberText(Engine::ROUND(perDay));
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.1f", Engine::ROUND(perDay, 1));
  return buf;
}

Json setPerDay(const Json& key, const Json& settings, const Json& i, const Json& perDay) {
  const TradeConfig* cfg = configOf(textOf(key));
  if (!cfg) return {{"error", "That trade has no rate book."}};
  const double index = N(i);
  // The index must be a whole, non-negative number below the line count, so 2.5, -1 and 99 are all
  // refused.
  if (blank(i) || index < 0 || index != static_cast<double>(static_cast<size_t>(index)) ||
      static_cast<size_t>(index) >= cfg->items.size())
    return {{"error", "That rate-book line doesn't exist."}};
  const size_t line = static_cast<size_t>(index);
  if (!perDayOffered(cfg->items[line].unit))
    return {{"error", "This line is entered in hours, not per day."}};
  const double figure = N(perDay);
  if (!(figure > 0)) return {{"error", "Enter how many a worker does in a day, more than 0."}};
  // Works on a copy, so the caller's settings are left untouched; settings that are not an object
  // start from an empty object.
  Json out = settings.is_object() ? settings : Json::object();
  if (!out["trades"].is_object()) out["trades"] = Json::object();
  Json& T = out["trades"][cfg->key];
  T = upgradeSettings(*cfg, T);
  Json& item = T["items"][line];
  // A line that was never saved is first filled from the shipped defaults, so only its h changes.
  if (!item.is_object()) item = roomDefaults(*cfg)["items"][line];
  const Json& hpdSaved = field(T, "hpd");
  // A blank saved hpd counts as an 8-hour day.
  const double hpd = blank(hpdSaved) ? 8 : N(hpdSaved);
  // Rounded to five places, so 8 ÷ 3 is stored as 2.66667.
  item["h"] = Engine::ROUND(hpd / figure, 5);
  return out;
}

}  // namespace qv::Trades
