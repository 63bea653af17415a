#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/json.h"
#include "records/trades/room_context.h"

// The fixed description of one room trade: its questions, its per-room
// inputs, its rate book and how each line's quantity follows from the
// rooms, its condition factors, its tiers and its proposal wording. The
// contractor's editable numbers live in the trade settings record built
// from it (`roomDefaults`).
namespace qv::Trades {

using CtxNumber = std::function<double(const Ctx&)>;
using CtxText = std::function<std::string(const Ctx&)>;
using CtxFlag = std::function<bool(const Ctx&)>;

struct FactorOption {
  std::string name;
  double lab = 1, mat = 1;
};

// A job condition factor; `question` and `def` are its label and default.
struct FactorDef {
  std::string key, title, question, def;
  std::vector<FactorOption> options;
};

// A job question: kind "pct", "num", "yn" or "list".
struct JobQuestion {
  std::string key, label;
  Json def;
  std::string kind;
  std::vector<std::string> options;
  std::string hint;
};

// A per-room input: kind "num", "pid" (a paint id P1 to P10), "yn", "list"
// or "len". `main` inputs sit on the room card before the "More" fold; a
// `spec` input is a specialty item of its `section`; `only` hides the input
// on rooms where it does not apply.
struct RoomInput {
  std::string key, label, kind;
  std::vector<std::string> options;
  bool main = false;
  bool spec = false;
  std::string section, unit, hint;
  std::function<bool(const Json& room)> only;
};

// A rate-book line. `q` is absent on the custom lines, which take a
// quantity only from an override. `flags` holds one Y/N per job factor, then
// T (product material) and W (waste applies).
struct Item {
  std::string name, unit;
  double h = 0, m = 0, e = 0;
  std::optional<double> s;
  std::string flags;
  CtxNumber q;
  std::string note, sec, key;
  bool spec = false, pack = true, ownPhase = false, paintLine = false, haul = false, shop = false,
       premium = false;
  std::string fee, zeroFlag;
  CtxNumber hfn, hmul, sfn, mfn, mmul;
};

struct TierDef {
  std::string name, desc;
  double matMult = 1, marginAdd = 0, warranty = 0;
};

struct Wages {
  std::string leadLabel;
  double lead = 0;
  std::string helperLabel;
  double helper = 0, share = 0, crew = 2;
  std::optional<double> burden;
};

// A check: label, value and its format (pct, usd, usd2, x, num, year),
// status (OK, CHECK, INFO) and fix text.
struct Check {
  std::string label;
  double value = 0;
  std::string fmt, status, fix;
};

struct TradeConfig {
  std::string key, trade;
  std::string unitLabel, unitKey, unitTitle;
  Wages wages;
  double waste = 0, base = 0, oh = 0, cont = 0, margin = 0;
  std::optional<double> walk;
  double minp = 0, mingp = 0, gpday = 0;
  double market[2] = {0, 0};

  std::vector<FactorDef> factors;
  std::vector<JobQuestion> jobq;
  std::vector<RoomInput> roomInputs;
  // The room fields the trade reads (`RoomFigures::in`, in this order) and
  // the figures `derive` works out of a room with both sizes (or neither),
  // written into the priced room in this order; a yes-or-no figure is
  // written as true or false.
  std::vector<std::string> roomKeys;
  struct Derived {
    std::string key;
    bool yesNo = false;
  };
  std::vector<Derived> derived;
  std::function<void(RoomFigures& room)> derive;
  std::function<Json(const Ctx&)> totals;
  std::vector<Item> items;
  std::vector<TierDef> tiers;
  // Older built-in tier descriptions, one list per earlier wording.
  std::vector<std::vector<std::string>> legacyTiers;
  std::function<std::string(size_t tier, const Ctx&)> tierDesc;
  CtxText overview;
  std::function<std::vector<std::string>(const Ctx&)> terms;
  std::function<std::vector<Check>(const Ctx&)> extraChecks;
  double extraDays = 0;
  std::function<Json(const Ctx&)> jobpack;
  // What a room card shows: the room field and its unit.
  std::string roomShowKey, roomShowUnit;
  std::function<std::string(const Json& room)> show;
  std::string roomWord = "Room", roomsLabel = "Rooms", specLabel = "Specialty for this room", locLabel;
  std::string roomsHint;
  bool paintSchedule = false;
  CtxFlag extraWork;
  bool workByLines = false, pph = false, ext = false, showOnProposal = false;
  Json rowKeys = Json::object();
  bool singleOk = false;
  std::vector<std::string> pickReq;
  bool jobLines = false;
  std::function<std::optional<double>(const Ctx&)> crewSize;
  std::function<std::optional<double>(const Ctx&, double share)> crewShare;
  // Measuring and schedule settings, owned equipment, row kinds, job
  // extras, the task-list form, a totals sentence, finish selections.
  Json sched = Json::object(), equip, kinds, extras, taskList, selections;
  CtxText summary;
  // The sample rooms, and the sample paints of a paint-schedule trade.
  std::function<Json()> sample;
  Json paintSamples;
  // The trade's default paints: slot, use, product, sheen, price, coverage, coats.
  Json paintDefaults;
};

}  // namespace qv::Trades
