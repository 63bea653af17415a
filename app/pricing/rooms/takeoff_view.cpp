/*
 * Builds the quantity-mode screen data: the measure-mode choices and texts, the rate-book lines
 * that may be picked, and the takeoff grouped into areas. Each area carries its entries, priced
 * amount and share. The amounts come from an estimate's areas list passed in by the caller and
 * matched by name, so a null or partial list only makes some areas read as not priced.
 * takeoffShares produces the same share texts on their own for the per-keystroke screen state.
 */
#include <string>

#include "foundation/format.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "foundation/text.h"
#include "pricing/rooms/takeoff.h"
#include "pricing/rooms/trades.h"

// The rooms step's "How you measure" and, in quantity mode, the areas with
// their takeoff lines, the lines they may pick and each area's share.
namespace qv::Trades {
namespace {

// Returns the first estimate area with this name. When there is none, or areas is not an array, it
// returns a static null, so the returned reference is valid in every case.
const Json& shareOf(const Json& areas, const std::string& name) {
  if (areas.is_array()) {
    for (const Json& a : areas) {
      if (textOf(field(a, "name")) == name) return a;
    }
  }
  static const Json none;
  return none;
}

std::string shareText(double amount, double share) {
  // Written as !(amount > 0) so that zero, negative and NaN amounts all read as not priced.
  if (!(amount > 0)) return "Not priced yet";
  return Format::percent(share) + " of the job · " + Format::money(amount) + " direct cost";
}

Json lineJson(const TakeoffLine& l) {
  return {{"i", l.i}, {"name", l.name}, {"unit", l.unit}};
}

}  // namespace

Json takeoffShares(const Json& takeoff, const Json& areas) {
  Json out = Json::array();
  // One text per area, in takeoffAreas order, the same order takeoffView shows.
  for (const std::string& name : takeoffAreas(takeoff)) {
    const Json& priced = shareOf(areas, name);
    out.push_back(shareText(N(field(priced, "amount")), N(field(priced, "share"))));
  }
  return out;
}

Json takeoffView(const Json& job, const Json& settings, const Json& areas) {
  const TradeConfig* cfg = configOf(textOf(field(job, "trade")));
  if (!cfg) return nullptr;
  const bool on = field(job, "qmode") == "Y";
  const std::vector<RateBookLine> book = rateBookLines(*cfg, settings);
  Json lines = Json::array();
  for (const RateBookLine& l : book) {
    // Lines that are not offered are left out, so after the first gap a line's position no longer
    // equals its i; picks go by i.
    if (l.offered) lines.push_back(lineJson(l));
  }
  const Json& takeoff = field(job, "takeoff");
  const std::vector<std::string> names = takeoffAreas(takeoff);
  Json shown = Json::array();
  for (const std::string& name : names) {
    Json entries = Json::array();
    // Scans the whole takeoff for each area, so at stays the index in the whole array, the index
    // the edits expect.
    for (size_t at = 0; at < takeoff.size(); ++at) {
      const Json& e = takeoff[at];
      if (takeoffArea(e) != name) continue;
      const std::optional<size_t> i = takeoffLine(e);
      // The pick is looked up in the full book rather than the offered list, so a line that is no
      // longer offered still shows. An index past the book gives a null line instead of reading
      // out of range.
      const bool known = i && *i < book.size();
      Json entry = {{"at", at}, {"line", known ? lineJson(book[*i]) : Json()}};
      entries.push_back(std::move(entry));
    }
    const Json& priced = shareOf(areas, name);
    const double amount = N(field(priced, "amount"));
    shown.push_back({{"name", name},
                     {"entries", std::move(entries)},
                     {"amount", amount},
                     {"share", N(field(priced, "share"))},
                     {"shareText", shareText(amount, N(field(priced, "share")))}});
  }
  // The trade's rooms label with its first letter lowered for use mid-sentence in the note. An
  // empty label stays empty.
  const std::string rooms = cfg->roomsLabel;
  std::string lower = rooms;
  if (!lower.empty()) lower[0] = asciiLower(lower[0]);
  return {
      {"on", on},
      {"label", "How you measure"},
      {"choices",
       {{{"value", ""}, {"label", rooms + " with sizes"}},
        {{"value", "Y"}, {"label", "Type quantities (takeoff by area)"}}}},
      {"hint",
       "Type what you measured, area by area: a building, floor, unit type or phase. Each line is "
       "priced from your rate book; job questions still add their own lines."},
      {"note", "Your " + lower + " stay saved but are not priced while you type quantities. Switch back to " +
                   rooms + " with sizes to price them again."},
      {"areas", std::move(shown)},
      {"newArea", newAreaName(names)},
      {"lines", std::move(lines)}};
}

}  // namespace qv::Trades
