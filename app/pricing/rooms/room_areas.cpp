/*
 * Splits a takeoff-mode job's direct cost among its areas and writes the job's one-sentence scope.
 * areaShares gives each area its takeoff entries' part of each line's direct cost, then spreads
 * the cost of lines with no takeoff over the areas in proportion to what they already took.
 * quantityOverview names up to eight areas and lists up to six quantities.
 */
#include <string>
#include <vector>

#include "foundation/format.h"
#include "foundation/record_builder.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "foundation/text.h"
#include "pricing/rooms/room_engine.h"
#include "records/trades/room_text.h"

// Quantity mode: the job measured as a takeoff by area (a building, floor,
// unit type or phase) instead of room by room.
namespace qv::Trades {

Json areaShares(const Takeoff& takeoff, const std::vector<Line>& lines) {
  std::vector<std::string> names;
  std::vector<double> amount;
  // Areas keep their first-seen order, and the linear search merges repeated names into one area.
  const auto areaIndex = [&](const std::string& name) {
    for (size_t a = 0; a < names.size(); ++a) {
      if (names[a] == name) return a;
    }
    names.push_back(name);
    amount.push_back(0);
    return names.size() - 1;
  };
  // byIndex maps a line's index i to the line, so an entry that points at an index with no line
  // adds nothing.
  std::vector<const Line*> byIndex;
  for (const Line& l : lines) {
    if (l.i >= byIndex.size()) byIndex.resize(l.i + 1, nullptr);
    byIndex[l.i] = &l;
  }
  for (const Takeoff::Entry& e : takeoff.entries) {
    const size_t a = areaIndex(e.area);
    const Line* l = e.i < byIndex.size() ? byIndex[e.i] : nullptr;
    // Each entry takes its quantity's fraction of the line's direct cost: 30 out of a 120 total on
    // a $600 line adds $150.
    if (l) amount[a] += div(l->direct() * e.qty, takeoff.total.at(e.i));
  }
  double spread = 0;
  for (const Line& l : lines) {
    // Lines missing from the takeoff totals are spread over the areas, not dropped.
    if (!takeoff.total.count(l.i)) spread += l.direct();
  }
  double taken = 0;
  for (double x : amount) taken += x;
  // With no areas at all, a "General" area is made to carry the whole spread cost.
  if (names.empty() && spread != 0) {
    names.push_back("General");
    amount.push_back(0);
  }
  for (size_t a = 0; a < names.size(); ++a) {
    // The spread cost follows each area's share of the taken cost; when nothing was taken it
    // splits evenly, so $90 over three areas gives $30 each.
    amount[a] += taken != 0 ? spread * amount[a] / taken : spread / static_cast<double>(names.size());
  }
  double total = 0;
  for (double x : amount) total += x;
  Json out = listWithRoom(names.size());
  for (size_t a = 0; a < names.size(); ++a) {
    out.push_back(
        RecordBuilder(3)("name", names[a])("amount", amount[a])("share", div(amount[a], total)).take());
  }
  return out;
}

std::string quantityOverview(const TradeConfig& cfg, const Json& areas, const std::vector<Line>& lines) {
  std::string out = cfg.trade;
  const size_t n = areas.is_array() ? areas.size() : 0;
  if (n > 0) {
    std::vector<std::string> names;
    for (size_t a = 0; a < n && a < 8; ++a) names.push_back(textOf(field(areas[a], "name")));
    out += " in " + std::to_string(n) + (n == 1 ? " area" : " areas") + " (" + joinAnd(names) +
           (n > 8 ? " and more" : "") + ")";
  }
  std::vector<std::string> parts;
  for (const Line& l : lines) {
    if (parts.size() == 6) break;
    // Lines without a positive quantity, or with over set, are left out of the sentence.
    if (!(l.qty > 0) || l.over) continue;
    // The name is cut at its first colon and lowercased, so "Walls: repaint" becomes "walls"; a
    // name with no colon is kept whole.
    const std::string name = asciiLower(l.name.substr(0, l.name.find(':')));
    parts.push_back(Format::number(l.qty, 2) + " " + l.unit + " " + name);
  }
  if (!parts.empty()) out += ": " + joinAnd(parts);
  return out + ".";
}

}  // namespace qv::Trades
