#pragma once

#include <map>
#include <span>
#include <string>
#include <vector>

#include "foundation/json.h"
#include "foundation/record_field.h"
#include "pricing/overtime_factor.h"
#include "pricing/price_formation.h"
#include "records/trades/catalogue.h"

// The parts of the room-trade estimate, in the order it runs them.
namespace qv::Trades {

// The saved trade settings, read with the starting value for anything
// blank or missing, so a record saved by any version prices.
struct TradeSettings {
  const Json& T;
  const Json& D;
  const Json& savedItems = field(T, "items");
  const Json& shippedItems = field(D, "items");
  double num(const char* key) const;
  // A value the engine divides by, or a share of the price it divides by
  // what is left of: one that cannot divide reads as the shipped default.
  double divisor(const char* key) const;
  double share(const char* key) const;
  double wage(const char* key) const;
  // Rate-book line i as saved, else as shipped.
  const Json& item(size_t i) const;
  double itemNum(size_t i, const char* key) const;
  const Json& tier(size_t i) const;
};

// "width" for a room with a length and no width, "length" for the other
// way round, else null: such a room is shown but priced as no room.
const char* missingSize(double L, double W);
const char* missingSize(const Json& room);

struct PickedFactor {
  std::string key, sel;
  double lab = 1, mat = 1;
};

struct Line {
  size_t i = 0;
  std::string key, name, unit;
  double qty = 0, rate = 0, mult = 1, hrs = 0, labor = 0, product = 0, other = 0, sub = 0, equip = 0;
  std::string sec, note, flag;
  bool over = false, spec = false, custom = false, shop = false;

  double direct() const { return labor + product + other + sub + equip; }
};

struct LineTotals {
  double hrs = 0, labor = 0, product = 0, other = 0, sub = 0, equip = 0;
};

// Quantities typed as a takeoff: the valid entries and the total by line.
struct Takeoff {
  bool on = false;
  std::map<size_t, double> total;
  struct Entry {
    std::string area;
    size_t i;
    double qty;
  };
  std::vector<Entry> entries;
};
Takeoff readTakeoff(const Json& job);

// What every line is priced with.
struct LineTerms {
  double rate = 0;
  double premiumRate = 0;  // sub $ an hour of a premium line on a job with a wage basis
  bool basis = false;
  bool laborOnly = false;
  double akf = 1, waste = 0;
  double dropHaul = 0;
  const Json& overrides;
  const Takeoff& takeoff;
  const std::vector<PickedFactor>& factors;
};

std::vector<Line> priceItems(const TradeConfig& cfg, const TradeSettings& ts, const Ctx& ctx,
                             const LineTerms& t);
void addJobLines(std::vector<Line>& lines, const TradeConfig& cfg, const Json& jobLines, const LineTerms& t);
void addSpecLines(std::vector<Line>& lines, const Json& specSet, double rate);

bool overheadSection(const std::string& sec);
LineTotals totalsOf(const std::vector<Line>& lines);
Json linesJson(const std::vector<Line>& lines);

struct RoomOption {
  std::string name, desc;
  double warranty = 0;
  double labor = 0, product = 0, other = 0, equip = 0, sub = 0, contingency = 0, overhead = 0;
  bool commercial = false;
  double pm = 0, subm = 0, ibPct = 0;
  double cost = 0, margin = 0, materials = 0;
  PriceResult price;
  double gpPerDay = 0, perUnit = 0;
};

struct OptionTerms {
  LineTotals tot;
  bool addon = false;
  double discount = 0;
  double rate = 0;
  double crewDays = 0;
  double unit = 0;
  const Json& commOH;
};

std::vector<RoomOption> priceOptions(const TradeConfig& cfg, const TradeSettings& ts, const Ctx& ctx,
                                     const OptionTerms& t);
Json optionsJson(const std::vector<RoomOption>& options);

struct CheckTerms {
  const RoomOption& better;
  bool addon = false;
  bool laborOnly = false;
  bool qmode = false;
  bool hasWork = false;
  bool extraWork = false;
  double unit = 0;
  double hours = 0;
  double sales = 0;
  Overtime ot;
};

std::vector<Check> priceChecks(const TradeConfig& cfg, const TradeSettings& ts, const CheckTerms& t);
void zeroChecks(std::vector<Check>& out, const TradeConfig& cfg, const std::vector<Line>& lines,
                const Json& rooms, bool laborOnly);
Json checksJson(const std::vector<Check>& checks, bool& ready);

// The paint schedule of the priced rooms, from their figures.
Json paintSchedule(const Json& job, const TradeConfig& cfg, std::span<const RoomFigures> rooms,
                   const Json& T);

// "P1" for slot 0.
std::string paintId(size_t slot);
double defaultPaintPrice(const Json& defaults, size_t slot, const std::string& sheen);

// Quantity mode: each area's share of the direct cost, and the scope sentence.
Json areaShares(const Takeoff& takeoff, const std::vector<Line>& lines);
std::string quantityOverview(const TradeConfig& cfg, const Json& areas, const std::vector<Line>& lines);

}  // namespace qv::Trades
