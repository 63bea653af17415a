#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <tuple>

#include "foundation/measure.h"
#include "foundation/number_text.h"
#include "foundation/record_builder.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "pricing/overtime_factor.h"
#include "pricing/price.h"
#include "pricing/rooms/room_engine.h"
#include "pricing/rooms/trades.h"
#include "pricing/safe_divisor.h"

// The room-trade estimate: the job's rooms measured, totalled and priced
// line by line with the trade's rate book, then offered as Good, Better and
// Best. It runs on every keystroke of a room-trade screen: one pass over the
// rooms, one over the lines.
namespace qv::Trades {
namespace {

// A length as typed (12' 6", 12.5, 3.8m) in feet; blank or unreadable is 0.
double lengthOf(const Json& v) {
  if (v.is_number()) return N(v);
  if (blank(v) || !v.is_string()) return 0;
  const double plain = N(v);
  if (plain != 0) return plain;
  return N(field(Measure::parseLength(v, "ft"), "v"));
}

// Every answer with its fallback: the job's unless blank, else the starting
// value of the trade.
Json resolveAnswers(const TradeConfig& cfg, const Json& job, const Json& T) {
  const Json& saved = field(job, "answers");
  Json a = saved.is_object() ? saved : Json::object();
  const auto fallback = [&](const std::string& key, const Json& value) {
    if (blank(field(a, key))) a[key] = value;
  };
  const Json& crew = field(T, "crew");
  fallback("crewsz", blank(crew) ? Json(cfg.wages.crew) : crew);
  fallback("addon", "N");
  for (const FactorDef& f : cfg.factors) fallback("f_" + f.key, f.def);
  for (const JobQuestion& q : cfg.jobq) fallback(q.key, q.def);
  fallback("year", "");
  return a;
}

}  // namespace

const char* missingSize(double L, double W) {
  if (L > 0 && !(W > 0)) return "width";
  if (W > 0 && !(L > 0)) return "length";
  return nullptr;
}

const char* missingSize(const Json& room) {
  return missingSize(N(field(room, "L")), N(field(room, "W")));
}

namespace {

// Where a room field goes: a size, one of the trade's room keys or a
// derived figure an earlier estimate left in the room.
constexpr int kOther = -1, kKeyBase = 100, kDerivedBase = 200;
constexpr std::string_view kSizeKeys[RoomFigures::kSizes] = {"L", "W", "H", "FL", "PER", "WALL"};

int slotOfKey(const TradeConfig& cfg, std::string_view key) {
  for (size_t k = 0; k < RoomFigures::kSizes; ++k) {
    if (key == kSizeKeys[k]) return static_cast<int>(k);
  }
  for (size_t k = 0; k < cfg.roomKeys.size(); ++k) {
    if (key == cfg.roomKeys[k]) return kKeyBase + static_cast<int>(k);
  }
  for (size_t k = 0; k < cfg.derived.size(); ++k) {
    if (key == cfg.derived[k].key) return kDerivedBase + static_cast<int>(k);
  }
  return kOther;
}

// Every room read once into numbers. A room with only one of its two sizes
// keeps them as typed and nothing else: its walls, floor and every derived
// quantity stay out of the price. The rooms of a job hold their keys in one
// order, so a key is looked up once per position, not once per room.
std::vector<RoomFigures> measureRooms(const TradeConfig& cfg, const Json& job, bool qmode) {
  std::vector<RoomFigures> out;
  const Json& rooms = field(job, "rooms");
  if (qmode || !rooms.is_array()) return out;
  out.reserve(rooms.size());
  std::vector<std::pair<std::string_view, int>> seen;
  for (const Json& saved : rooms) {
    RoomFigures& r = out.emplace_back();
    r.saved = &saved;
    r.at.fill(SIZE_MAX);
    const Json* size[RoomFigures::kSizes] = {};
    const std::span<const Field> own = fieldsOf(saved);
    for (size_t p = 0; p < own.size(); ++p) {
      const std::string_view key = own[p].first;
      if (p == seen.size()) seen.emplace_back(std::string_view(), kOther);
      if (seen[p].first.data() == nullptr || seen[p].first != key) seen[p] = {key, slotOfKey(cfg, key)};
      const int slot = seen[p].second;
      if (slot >= kDerivedBase) {
        r.at[RoomFigures::kSizes + static_cast<size_t>(slot - kDerivedBase)] = p;
      } else if (slot >= kKeyBase) {
        r.in[static_cast<size_t>(slot - kKeyBase)] = &own[p].second;
      } else if (slot >= 0) {
        r.at[static_cast<size_t>(slot)] = p;
        size[slot] = &own[p].second;
      }
    }
    static const Json none;
    const auto sized = [&](size_t k) -> const Json& { return size[k] ? *size[k] : none; };
    r.L = lengthOf(sized(0));
    r.W = lengthOf(sized(1));
    // A blank ceiling height is the standard 8 ft a new room starts with.
    r.H = blank(sized(2)) ? 8 : lengthOf(sized(2));
    r.sized = !missingSize(r.L, r.W);
    if (r.sized) {
      r.FL = r.L * r.W;
      r.PER = 2 * (r.L + r.W);
      r.WALL = 2 * (r.L + r.W) * r.H;
      if (cfg.derive) cfg.derive(r);
    }
  }
  return out;
}

// A priced room as the answer shows it: its own fields, the sizes measured
// where they stood (else after them) and, when both sizes are there, the
// derived figures likewise.
Json roomRecord(const TradeConfig& cfg, const RoomFigures& r) {
  const std::span<const Field> own = fieldsOf(*r.saved);
  Json record = Json::object();
  Json::object_t::Container& fields = record.get_ref<Json::object_t&>();
  fields.reserve(own.size() + RoomFigures::kSizes + cfg.derived.size());
  for (const Field& f : own) fields.push_back(f);
  const auto put = [&](size_t at, std::string_view key, Json value) {
    if (at == SIZE_MAX) {
      fields.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                          std::forward_as_tuple(std::move(value)));
    } else {
      fields[at].second = std::move(value);
    }
  };
  const double sizes[RoomFigures::kSizes] = {r.L, r.W, r.H, r.FL, r.PER, r.WALL};
  for (size_t k = 0; k < RoomFigures::kSizes; ++k) put(r.at[k], kSizeKeys[k], sizes[k]);
  if (cfg.derive && r.sized) {
    for (size_t k = 0; k < cfg.derived.size(); ++k) {
      const double v = r.out[k];
      put(r.at[RoomFigures::kSizes + k], cfg.derived[k].key, cfg.derived[k].yesNo ? Json(v != 0) : Json(v));
    }
  }
  return record;
}

Json roomsJson(const TradeConfig& cfg, const std::vector<RoomFigures>& rooms) {
  Json out = listWithRoom(rooms.size());
  for (const RoomFigures& r : rooms) out.push_back(roomRecord(cfg, r));
  return out;
}

// The rooms the price counts: all of them unless some room misses one of
// its sizes; only then is a list without those rooms made, in `kept`.
std::span<const RoomFigures> countedRooms(const std::vector<RoomFigures>& rooms,
                                          std::vector<RoomFigures>& kept) {
  if (std::all_of(rooms.begin(), rooms.end(), [](const RoomFigures& r) { return r.sized; })) return rooms;
  for (const RoomFigures& r : rooms) {
    if (r.sized) kept.push_back(r);
  }
  return kept;
}

std::vector<PickedFactor> pickFactors(const TradeConfig& cfg, const Json& answers, const Json& T) {
  std::vector<PickedFactor> out;
  const Json& saved = field(T, "factors");
  for (const FactorDef& f : cfg.factors) {
    PickedFactor p{f.key, textOf(field(answers, "f_" + f.key)), 1, 1};
    const Json& options = field(saved, f.key);
    const Json& list = options.is_array() ? options : field(field(cachedDefaults(cfg), "factors"), f.key);
    for (const Json& o : list) {
      if (o.is_array() && !o.empty() && o[0].is_string() && textOf(o[0]) == p.sel) {
        p.lab = o.size() > 1 ? N(o[1]) : 1;
        p.mat = o.size() > 2 ? N(o[2]) : 1;
        break;
      }
    }
    out.push_back(std::move(p));
  }
  return out;
}

Json factorsJson(const std::vector<PickedFactor>& factors) {
  Json out = listWithRoom(factors.size());
  for (const PickedFactor& f : factors)
    out.push_back(RecordBuilder(4)("key", f.key)("sel", f.sel)("lab", f.lab)("mat", f.mat).take());
  return out;
}

Json cfgJson(const TradeConfig& cfg) {
  return RecordBuilder(12)("key", cfg.key)("trade", cfg.trade)("unitLabel", cfg.unitLabel)(
             "unitKey", cfg.unitKey)("unitTitle", cfg.unitTitle)("roomWord", cfg.roomWord)(
             "roomsLabel", cfg.roomsLabel)("paintSchedule", cfg.paintSchedule)("extraDays", cfg.extraDays)(
             "showOnProposal", cfg.showOnProposal)("singleOk", cfg.singleOk)("rowKeys", cfg.rowKeys)
      .take();
}

bool hasWorkOf(const TradeConfig& cfg, const Ctx& ctx, const std::vector<Line>& lines, bool qmode,
               double unit) {
  if (cfg.workByLines || qmode) {
    for (const Line& l : lines) {
      if (l.qty > 0 && (l.spec || !l.over)) return true;
    }
    return false;
  }
  return unit > 0 || (cfg.extraWork && cfg.extraWork(ctx));
}

}  // namespace

Json estimateRooms(const Json& job, const TradeConfig& cfg, const Json& tradeSettings, const Json& settings) {
  const Json& laborOnly = field(job, "laborOnly");
  return estimateRooms(job, cfg, tradeSettings, settings, laborOnly == true || laborOnly == "Y");
}

Json estimateRooms(const Json& job, const TradeConfig& cfg, const Json& tradeSettings, const Json& settings,
                   bool laborOnly) {
  const Json& D = cachedDefaults(cfg);
  const Json& T = tradeSettings.is_object() ? tradeSettings : D;
  const TradeSettings ts{T, D};

  // Answers, the add-on and the haul.
  Json answers = resolveAnswers(cfg, job, T);
  const double year = N(field(answers, "year"));
  const bool addon = field(answers, "addon") == "Y";
  const Json& shareHaul = field(job, "shareHaul");
  const double dropHaul = shareHaul == true ? 1 : shareHaul == false ? 0 : (addon ? 1 : 0);

  // Overtime and commercial overhead.
  const double hpd = ts.divisor("hpd");
  const Overtime ot =
      overtimeFactor(field(field(settings, "labor"), "ot"), hpd, field(field(settings, "sched"), "week"));
  const Json& commOH = field(settings, "commOH");

  // The takeoff or the rooms, the paint schedule, factors and totals.
  const Takeoff takeoff = readTakeoff(job);
  const std::vector<RoomFigures> measured = measureRooms(cfg, job, takeoff.on);
  std::vector<RoomFigures> partlySizedLeftOut;
  const std::span<const RoomFigures> counted = countedRooms(measured, partlySizedLeftOut);
  Json ps;
  if (cfg.paintSchedule) {
    if (takeoff.on) {
      Json qty = Json::array();
      for (size_t i = 0; i < 6; ++i) {
        const auto it = takeoff.total.find(i);
        qty.push_back(it == takeoff.total.end() ? 0.0 : it->second);
      }
      ps = takeoffPaint(job, qty, T);
    } else {
      ps = paintSchedule(job, cfg, counted, T);
    }
  }
  const std::vector<PickedFactor> factors = pickFactors(cfg, answers, T);
  const Json& EQ = field(settings, "equip");
  Ctx ctx{cfg, counted,          answers,           ps, T, year, field(T, "items"), field(job, "lines"),
          EQ,  field(job, "dz"), commOH.is_object()};
  ctx.q = cfg.totals ? cfg.totals(ctx) : Json::object();
  const Json& specSet = field(job, "specSet");
  if (cfg.key == "paint" && !blank(field(specSet, "primer")) && field(specSet, "primer") != false &&
      ctx.num("paint_sf") > 0 && blank(field(answers, "fprime"))) {
    answers["fprime"] = Engine::ROUND(ctx.num("paint_sf"));
    ctx.q = cfg.totals(ctx);
  }

  // Crew size and the crew's cost per labor-hour. Shop lines will take a shop rate worked out the
  // same way from the shop wages once wage bases carry them.
  const auto crewGiven = cfg.crewSize ? cfg.crewSize(ctx) : std::nullopt;
  const double crew = divisorOr(crewGiven ? Json(*crewGiven) : field(answers, "crewsz"), ts.divisor("crew"));
  const auto shareGiven = cfg.crewShare ? cfg.crewShare(ctx, ts.wage("share")) : std::nullopt;
  const double share = shareGiven ? *shareGiven : ts.wage("share");
  const double blended = ts.wage("lead") * (1 - share) + ts.wage("helper") * share;
  const double burden = ts.wage("burden");
  const double rate = blended * ot.factor * (1 + burden) + ts.wage("fringe");
  const bool basis = !blank(field(field(T, "wages"), "basis"));

  // Supplier quotes are read here (unless the job is labor-only) once they are built.

  // The rate book, the job's own lines and the lines a bid specification adds.
  const LineTerms terms{
      rate,     blended * (1 + burden),  basis,   laborOnly, ts.divisor("akf"), ts.num("waste"),
      dropHaul, field(job, "overrides"), takeoff, factors};
  std::vector<Line> lines = priceItems(cfg, ts, ctx, terms);
  if (cfg.jobLines) addJobLines(lines, cfg, field(job, "lines"), terms);
  if (cfg.key == "paint") addSpecLines(lines, specSet, rate);

  // One price, totals and whether there is work.
  const bool single = cfg.singleOk && field(answers, "gbb") != "Y";
  Json linesOut = linesJson(lines);
  ctx.lines = &linesOut;
  ctx.single = single;
  const LineTotals tot = totalsOf(lines);
  const double unit = ctx.num(cfg.unitKey);
  const bool hasWork = hasWorkOf(cfg, ctx, lines, takeoff.on, unit);

  // Options and days.
  const double crewDays = tot.hrs / (crew * hpd);
  const double workDays = Engine::ROUNDUP(crewDays + cfg.extraDays);
  const std::vector<RoomOption> options =
      priceOptions(cfg, ts, ctx, {tot, addon, Price::discountOf(job), rate, crewDays, unit, commOH});

  // Checks on the Better option.
  const bool extraWork = cfg.extraWork && cfg.extraWork(ctx);
  std::vector<Check> checks = priceChecks(
      cfg, ts,
      {options[1], addon, laborOnly, takeoff.on, hasWork, extraWork, unit, tot.hrs, ts.share("sales"), ot});
  if (std::any_of(options.begin(), options.end(), [](const RoomOption& o) { return !o.price.priced; }))
    checks.insert(checks.begin(), {kUnpricedLabel, 0, "usd", "CHECK", kUnpricedFix});
  if (cfg.extraChecks) {
    for (Check& c : cfg.extraChecks(ctx)) checks.push_back(std::move(c));
  }
  if (ot.factor > 1.0001) {
    checks.push_back(
        {"Overtime in the labor cost", ot.factor - 1, "pct", "INFO",
         numberText(Engine::ROUND(ot.ot + ot.dbl, 1)) +
             " overtime hours a week per worker are priced at overtime pay. Shorter days or a bigger "
             "crew avoid it"});
  }
  Json rooms = roomsJson(cfg, measured);
  zeroChecks(checks, cfg, lines, rooms, laborOnly);
  for (const Line& l : lines) {
    if (!l.flag.empty()) checks.push_back({l.name, l.qty, "num", "CHECK", l.flag});
  }
  bool ready = true;
  Json checksOut = checksJson(checks, ready);

  Json areas = takeoff.on ? areaShares(takeoff, lines) : Json();
  std::string overview = takeoff.on     ? quantityOverview(cfg, areas, lines)
                         : cfg.overview ? cfg.overview(ctx)
                                        : "";
  Json termsOut = Json::array();
  if (cfg.terms) {
    for (std::string& t : cfg.terms(ctx)) termsOut.push_back(std::move(t));
  }

  RecordBuilder r(34);
  r("trade", cfg.key)("cfg", cfgJson(cfg))(
      "ctx", RecordBuilder(4)("year", year)("com", ctx.com)("dropHaul", dropHaul)("single", single).take());
  r("q", std::move(ctx.q))("rooms", std::move(rooms))("ps", std::move(ps))("f", factorsJson(factors))(
      "lines", std::move(linesOut));
  r("tot", RecordBuilder(6)("hrs", tot.hrs)("labor", tot.labor)("product", tot.product)("other", tot.other)(
               "sub", tot.sub)("equip", tot.equip)
               .take());
  r("options", optionsJson(options))("hasWork", hasWork)("single", single)("crew", crew)("rate", rate);
  r("ot", overtimeJson(ot))("addon", addon ? 1 : 0)("year", year)("crewDays", crewDays)("workDays", workDays);
  r("checks", std::move(checksOut))("ready", ready)("wv", std::move(answers))("unit", unit)("qmode",
                                                                                            takeoff.on);
  if (takeoff.on) r("areas", std::move(areas));
  r("overview", overview)("terms", std::move(termsOut));
  return r.take();
}

Json estimate(const Json& job, const Json& settings) {
  const Json& laborOnly = field(job, "laborOnly");
  return estimate(job, settings, laborOnly == true || laborOnly == "Y");
}

Json estimate(const Json& job, const Json& settings, bool laborOnly) {
  const std::string& key = textOf(field(job, "trade"));
  const TradeConfig* cfg = configOf(key);
  if (!cfg) return Json();
  return estimateRooms(job, *cfg, field(field(settings, "trades"), key), settings, laborOnly);
}

}  // namespace qv::Trades
