/*
 * Turns the surfaces each of ten paint slots covers into gallons and cost. Picks such as "P3" map
 * to slots through slotOf. The two paintSchedule overloads add up each room's wall, accent,
 * ceiling, trim, door and window figures per slot: one reads saved room Json, the other reads
 * RoomFigures at the config's key and derived positions. takeoffPaint instead reads fixed takeoff
 * quantity positions into P1, P3 and P4. Every path ends in addRow, which rounds each paint's
 * need, prices it and adds it into Totals; result turns those totals into the schedule Json.
 */
#include <algorithm>
#include <string>

#include "foundation/record_builder.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "foundation/text.h"
#include "pricing/rooms/room_engine.h"
#include "pricing/rooms/trades.h"
#include "pricing/safe_divisor.h"

// How much of each paint a job buys, and what it costs at the store prices
// typed on the paint schedule. Each paint rounds up on its own: every extra
// color costs at least a quart.
namespace qv::Trades {
namespace {

// lfPerGal divides trim feet; galPerDoor and galPerWin multiply counts; quartShare is the part of
// a gallon's price that a quart costs.
struct Assumptions {
  double lfPerGal, galPerDoor, galPerWin, quartShare;
};

Assumptions assumptions(const Json& T) {
  const Json& a = field(T, "paintAssump");
  const auto value = [&](const char* key, double fallback) {
    const Json& v = field(a, key);
    return blank(v) ? fallback : N(v);
  };
  // Only lfPerGal goes through divisorOr, so a value that can't divide falls back to 350; the
  // other three fall back only when blank, so a typed 0 stays 0.
  return {divisorOr(field(a, "lfPerGal"), 350), value("galPerDoor", 0.12), value("galPerWin", 0.04),
          value("quartShare", 0.40)};
}

}  // namespace

// Slot 0 gives "P1" and slot 9 gives "P10".
std::string paintId(size_t slot) {
  std::string id = "P";
  id += std::to_string(slot + 1);
  return id;
}

// The price a blank price takes: the default of the same slot, else the
// first default of the same sheen with a price, else the first default's.
double defaultPaintPrice(const Json& defaults, size_t slot, const std::string& sheen) {
  // With no defaults every blank price is 0.
  if (!defaults.is_array() || defaults.empty()) return 0;
  // The same slot's default counts only when its price is above 0.
  if (slot < defaults.size() && N(field(defaults[slot], "price")) > 0)
    return N(field(defaults[slot], "price"));
  const std::string want = asciiLower(sheen);
  // The sheen match ignores ASCII case, and an empty sheen skips the search.
  if (!want.empty()) {
    for (const Json& d : defaults) {
      if (asciiLower(textOf(field(d, "sheen"))) == want && N(field(d, "price")) > 0)
        return N(field(d, "price"));
    }
  }
  // This last fallback can still be 0, which addRow then lists as missing.
  return N(field(defaults[0], "price"));
}

namespace {

// A paint row's coats: its own, else the default slot's, else the shipped
// figure.
double rowValue(const Json& row, const Json& defaults, size_t slot, const char* key, double fallback) {
  const Json& own = field(row, key);
  // Only a blank value falls back, so a typed 0 coats is kept.
  if (!blank(own)) return N(own);
  const Json& def = field(itemAt(defaults, slot), key);
  return blank(def) ? fallback : N(def);
}

// A paint row's coverage, which the area is divided by: its own, else the
// default slot's, else the shipped figure, whichever first can divide.
double coverageOf(const Json& row, const Json& defaults, size_t slot) {
  return divisorOr(field(row, "coverage"), divisorOr(field(itemAt(defaults, slot), "coverage"), 350));
}

// wall, acc and ceil are square feet, base is linear feet, and doors and wins are counts.
struct Surfaces {
  double wall = 0, acc = 0, ceil = 0, base = 0, doors = 0, wins = 0;
};

struct Totals {
  Json rows = Json::array();
  // used counts paints that get any gallons; missing and defaulted list the ids of used paints
  // priced at nothing or from the defaults.
  double gal = 0, cost = 0, used = 0;
  Json missing = Json::array(), defaulted = Json::array();
};

void addRow(Totals& t, const std::string& id, const Json& row, const Json& defaults, size_t slot,
            const Surfaces& s, double need, const Assumptions& a) {
  const Json& typed = field(row, "price");
  const bool isDefault = blank(typed);
  const double price = isDefault ? defaultPaintPrice(defaults, slot, textOf(field(row, "sheen"))) : N(typed);
  // A need of 0 buys nothing, up to 0.25 buys a quart, and above that rounds up: 0.23 → 0.25, 0.86
  // → 1, 1.90 → 2. A need of 0.3 therefore buys a full gallon.
  const double gal = need == 0 ? 0 : need <= 0.25 ? 0.25 : Engine::ROUNDUP(need);
  // A quart costs quartShare of the gallon price: 0.40 × 40 = 16.
  const double cost = gal == 0.25 ? price * a.quartShare : gal * price;
  std::vector<std::string> usedOn;
  if (s.wall > 0) usedOn.push_back("walls");
  if (s.acc > 0) usedOn.push_back("accent walls");
  if (s.ceil > 0) usedOn.push_back("ceilings");
  // Baseboard, doors and windows share the one "trim & doors" label.
  if (s.base > 0 || s.doors > 0 || s.wins > 0) usedOn.push_back("trim & doors");
  std::string on;
  for (const std::string& u : usedOn) {
    if (!on.empty()) on += ", ";
    on += u;
  }
  // A paint with no gallons is never counted, missing or defaulted, whatever its price.
  const bool used = gal > 0;
  if (used) ++t.used;
  if (used && !(price > 0)) t.missing.push_back(id);
  if (used && isDefault && price > 0) t.defaulted.push_back(id);
  t.gal += gal;
  t.cost += cost;
  t.rows.push_back(RecordBuilder(18)("id", id)("product", textOf(field(row, "product")))(
                       "color", textOf(field(row, "color")))("code", textOf(field(row, "code")))(
                       "sheen", textOf(field(row, "sheen")))("price", price)("defaulted", used && isDefault)(
                       "wall", s.wall)("acc", s.acc)("ceil", s.ceil)("base", s.base)("doors", s.doors)(
                       "wins", s.wins)("need", need)("gal", gal)("cost", cost)("usedOn", on)
                       .take());
}

Json result(Totals&& t) {
  return RecordBuilder(6)("rows", std::move(t.rows))("gal", t.gal)("cost", t.cost)("used", t.used)(
             "missing", std::move(t.missing))("defaulted", std::move(t.defaulted))
      .take();
}

}  // namespace

// The paint slot a room's pick names ("P1" to "P10"), or -1.
int slotOf(const Json& pick) {
  // Only "P" followed by one or two digits is read. "P0" and "P11" fall outside 1 to 10 and give
  // -1, while "P01" reads as 1 and gives slot 0.
  const std::string& id = textOf(pick);
  if (id.size() < 2 || id.size() > 3 || id[0] != 'P') return -1;
  int n = 0;
  for (size_t k = 1; k < id.size(); ++k) {
    if (id[k] < '0' || id[k] > '9') return -1;
    n = n * 10 + (id[k] - '0');
  }
  return n >= 1 && n <= 10 ? n - 1 : -1;
}

namespace {

Json scheduleOf(const Json& job, const Surfaces (&surfaces)[10], const Json& T) {
  const Json& paints = field(job, "paints");
  const Json& defaults = field(T, "paintDefaults");
  const Assumptions a = assumptions(T);
  Totals t;
  // Every one of the ten slots gets a row, even when it covers nothing.
  for (size_t i = 0; i < 10; ++i) {
    const Json& row = itemAt(paints, i);
    const Surfaces& s = surfaces[i];
    const double coats = rowValue(row, defaults, i, "coats", 2);
    const double coverage = coverageOf(row, defaults, i);
    // For the one bedroom, walls of 333 sf × 2 coats ÷ 350 coverage give a need of 1.90, which
    // buys 2 gallons.
    const double need = coats * ((s.wall + s.acc + s.ceil) / std::max(1.0, coverage) + s.base / a.lfPerGal +
                                 s.doors * a.galPerDoor + s.wins * a.galPerWin);
    addRow(t, paintId(i), row, defaults, i, s, need, a);
  }
  return result(std::move(t));
}

// Returns keys.size() when the key is absent; the slot lambda below checks for it.
size_t indexOf(const std::vector<std::string>& keys, std::string_view key) {
  return static_cast<size_t>(std::find(keys.begin(), keys.end(), key) - keys.begin());
}

size_t derivedIndex(const TradeConfig& cfg, std::string_view key) {
  for (size_t k = 0; k < cfg.derived.size(); ++k) {
    if (cfg.derived[k].key == key) return k;
  }
  // derived.size() means the figure is absent; the figure lambda treats that as 0.
  return cfg.derived.size();
}

}  // namespace

Json paintSchedule(const Json& job, const Json& rooms, const Json& T) {
  Surfaces surfaces[10];
  // Each key keeps its own position hint: a job's rooms hold their keys in one order.
  size_t at[10] = {};
  for (const Json& r : listOf(rooms)) {
    // Walls are measured by wall_main, not wall_p.
    if (const int w = slotOf(field(r, "wallp", at[0])); w >= 0)
      surfaces[w].wall += N(field(r, "wall_main", at[1]));
    if (const int ac = slotOf(field(r, "accp", at[2])); ac >= 0)
      surfaces[ac].acc += N(field(r, "acc_sf", at[3]));
    if (const int c = slotOf(field(r, "ceilp", at[4])); c >= 0)
      surfaces[c].ceil += N(field(r, "ceil_p", at[5]));
    if (const int t = slotOf(field(r, "trimp", at[6])); t >= 0) {
      surfaces[t].base += N(field(r, "base_lf", at[7]));
      surfaces[t].doors += N(field(r, "door_n", at[8]));
      surfaces[t].wins += N(field(r, "win_n", at[9]));
    }
  }
  return scheduleOf(job, surfaces, T);
}

Json paintSchedule(const Json& job, const TradeConfig& cfg, std::span<const RoomFigures> rooms,
                   const Json& T) {
  Surfaces surfaces[10];
  const size_t pick[4] = {indexOf(cfg.roomKeys, "wallp"), indexOf(cfg.roomKeys, "accp"),
                          indexOf(cfg.roomKeys, "ceilp"), indexOf(cfg.roomKeys, "trimp")};
  const size_t fig[6] = {derivedIndex(cfg, "wall_main"), derivedIndex(cfg, "acc_sf"),
                         derivedIndex(cfg, "ceil_p"),    derivedIndex(cfg, "base_lf"),
                         derivedIndex(cfg, "door_n"),    derivedIndex(cfg, "win_n")};
  const auto slot = [&](const RoomFigures& r, size_t k) {
    return pick[k] < cfg.roomKeys.size() ? slotOf(r.value(pick[k])) : -1;
  };
  const auto figure = [&](const RoomFigures& r, size_t k) {
    // A room adds its figures only when it is sized and the config derives figures; otherwise a
    // pick adds 0.
    return fig[k] < cfg.derived.size() && r.sized && cfg.derive ? r.out[fig[k]] : 0.0;
  };
  for (const RoomFigures& r : rooms) {
    if (const int w = slot(r, 0); w >= 0) surfaces[w].wall += figure(r, 0);
    if (const int ac = slot(r, 1); ac >= 0) surfaces[ac].acc += figure(r, 1);
    if (const int c = slot(r, 2); c >= 0) surfaces[c].ceil += figure(r, 2);
    if (const int t = slot(r, 3); t >= 0) {
      surfaces[t].base += figure(r, 3);
      surfaces[t].doors += figure(r, 4);
      surfaces[t].wins += figure(r, 5);
    }
  }
  return scheduleOf(job, surfaces, T);
}

// Position 0 is walls, 1 ceilings, 3 baseboard, 4 doors and 5 windows; position 2 is not read
// here.
Json takeoffPaint(const Json& job, const Json& qty, const Json& T) {
  const Json& paints = field(job, "paints");
  const Json& defaults = field(T, "paintDefaults");
  const Assumptions a = assumptions(T);
  // A short or non-array qty reads as 0, which gives that paint no gallons.
  const auto q = [&](size_t i) { return qty.is_array() && i < qty.size() ? N(qty[i]) : 0; };
  Totals t;
  // Walls take paint P1, ceilings P3, trim and doors P4.
  for (const size_t slot : {size_t{0}, size_t{2}, size_t{3}}) {
    const Json& row = itemAt(paints, slot);
    const double coats = rowValue(row, defaults, slot, "coats", 2);
    const double coverage = coverageOf(row, defaults, slot);
    Surfaces s;
    double need = 0;
    if (slot == 0) {
      s.wall = q(0);
      need = coats * s.wall / std::max(1.0, coverage);
    } else if (slot == 2) {
      s.ceil = q(1);
      need = coats * s.ceil / std::max(1.0, coverage);
    } else {
      s.base = q(3);
      s.doors = q(4);
      s.wins = q(5);
      // For example, 150 sf of walls × 2 coats ÷ 350 gives 0.86, which buys 1 gallon.
      need = coats * (s.base / a.lfPerGal + s.doors * a.galPerDoor + s.wins * a.galPerWin);
    }
    addRow(t, paintId(slot), row, defaults, slot, s, need, a);
  }
  return result(std::move(t));
}

}  // namespace qv::Trades
