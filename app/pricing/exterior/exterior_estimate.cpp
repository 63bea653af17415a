#include "pricing/exterior/exterior_estimate.h"

#include <algorithm>
#include <optional>

#include "foundation/record_builder.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "pricing/exterior/crew_rates.h"
#include "pricing/exterior/exterior_checks.h"
#include "pricing/exterior/exterior_options.h"
#include "pricing/exterior/exterior_settings.h"
#include "pricing/exterior/measured_sides.h"
#include "pricing/exterior/property_lookup.h"
#include "pricing/exterior/scope_lines.h"
#include "pricing/exterior/scope_quantities.h"
#include "pricing/price.h"
#include "pricing/safe_divisor.h"

namespace qv::Engine {
namespace {

// The estimated stories and substrate are texts of the lookup; the other
// picks point into the job or the fallbacks below, and the result copies
// each once.
struct Picks {
  Json stories, substrate;
  const Json *prep, *access, *coats, *color, *season, *crew;
};

const Json kNormal = "Normal";
const Json kTwoCoats = "2 coats";
const Json kSameColor = "Same / similar color";
const Json kPeakSeason = "Peak (Jun-Aug)";
const Json kPrimary = kPrimaryCrew;

Picks resolvePicks(const Json& answers, const Lookup& l, const Json* crew) {
  const auto answer = [&](const char* key, const Json& fallback) {
    return &pick(field(answers, key), fallback);
  };
  const Json& stories = field(answers, "stories");
  const Json& substrate = field(answers, "substrate");
  return {blank(stories) ? Json(l.stories) : stories,
          blank(substrate) ? Json(l.substrate) : substrate,
          answer("prep", kNormal),
          answer("access", kNormal),
          answer("coats", kTwoCoats),
          answer("color", kSameColor),
          answer("season", kPeakSeason),
          crew ? &pick(*crew, kPrimary) : answer("crew", kPrimary)};
}

Json factorJson(const Factor& f) {
  return RecordBuilder(2)("lab", f.lab)("mat", f.mat).take();
}

Json linesJson(const ScopeLines& scope) {
  Json lines = listWithRoom(scope.lines.size());
  for (const Line& l : scope.lines) {
    lines.push_back(RecordBuilder(11)("key", l.row->key)("name", *l.row->name)("unit", *l.row->unit)(
                        "qty", l.qty)("rate", l.row->hrs)("mult", l.mult)("hrs", l.hrs)("crew", l.crew)(
                        "coat", l.coat)("other", l.other)("equip", l.equip)
                        .take());
  }
  return lines;
}

}  // namespace

Json estimate(const Json& job, const Json& settings) {
  const Json& laborOnly = field(job, "laborOnly");
  return estimate(job, settings, {laborOnly == true || laborOnly == "Y", nullptr});
}

Json estimate(const Json& job, const Json& settings, const JobTerms& terms) {
  const ExteriorSettings s(settings);
  const Json& answers = field(job, "answers");
  const Lookup look = lookup(job, s);

  const Picks sel = resolvePicks(answers, look, terms.crew);
  const double crewSize = divisorOr(field(answers, "crewSize"), s.figures().crewSize);
  const double hoursPerDay = s.figures().hoursPerDay;
  const bool addon = field(answers, "addon") == "Y";
  const Json year = pick(field(job, "year"), look.year);
  const double yearN = N(year);
  const bool laborOnly = terms.laborOnly;

  const Conditions c{s.factor("stories", sel.stories), s.factor("prep", *sel.prep),
                     s.factor("access", *sel.access),  s.factor("substrate", sel.substrate),
                     s.factor("coats", *sel.coats),    s.factor("color", *sel.color),
                     s.factor("season", *sel.season)};

  const Trades::Overtime inHouse = inHouseOT(s);
  const std::optional<double> picked = rateOfCrew(s, inHouse, textOf(*sel.crew));
  const double crewRate = picked ? *picked : rateOfCrew(s, inHouse, kPrimaryCrew).value_or(0);
  const bool inHouseCrew = *sel.crew == kInHouseCrew;
  const Trades::Overtime crewOT =
      inHouseCrew ? inHouse
                  : Trades::overtimeFactor(nullptr, hoursPerDay, field(field(settings, "sched"), "week"));

  const Walls walls = measureSides(field(job, "sides"), s);
  const double wallOverride = N(field(job, "wallOverride"));
  double wallSf = look.wallSf;
  const char* wallSource = "estimate";
  if (wallOverride > 0) {
    wallSf = wallOverride;
    wallSource = "override";
  } else if (walls.measured > 0) {
    wallSf = walls.measured;
    wallSource = "measured";
  }

  const std::vector<double> q = scopeQuantities(job, s, look, walls, wallSf, yearN);
  const ScopeLines scope = priceLines(s.rateBook(), q, c, crewRate, laborOnly);

  const double crewDays = scope.tot.hrs / (crewSize * hoursPerDay);
  const double calendarDays = ROUNDUP(crewDays * (1 + s.figures().weatherBuffer));
  const std::vector<ExteriorOption> options =
      priceOptions(s, {scope.tot, crewRate, crewDays, wallSf, addon, Price::discountOf(job)});

  double rrpQty = 0;
  for (size_t i = 0; i < s.rateBook().size(); ++i) {
    if (s.rateBook()[i].key == "rrp") rrpQty = q[i];
  }
  CheckInputs ci;
  // The tier list is never shorter than the shipped one, so there is a
  // second option to check.
  ci.better = &options[1];
  ci.addon = addon;
  ci.laborOnly = laborOnly;
  ci.wallSf = wallSf;
  ci.measuredOnSite = wallOverride > 0 || walls.measured > 0;
  ci.fromSides = std::string_view(wallSource) == "measured";
  ci.measured = walls.measured;
  ci.sidesMeasured = static_cast<double>(
      std::count_if(walls.sides.begin(), walls.sides.end(), [](const Side& side) { return side.gross > 0; }));
  // A side row can hold several walls, so an outline with more walls than
  // the job has rows is whole once every row is measured.
  ci.outlineSides = std::min(look.sides, static_cast<double>(walls.sides.size()));
  ci.listingWallSf = look.wallSf;
  ci.living = N(field(field(job, "listing"), "living"));
  ci.yearN = yearN;
  ci.rrpQty = rrpQty;
  ci.crewOT = crewOT;
  std::vector<Check> checks = exteriorChecks(s, ci);
  if (std::any_of(options.begin(), options.end(), [](const ExteriorOption& o) { return !o.price.priced; }))
    checks.insert(checks.begin(), {kUnpricedLabel, 0, "usd", "CHECK", kUnpricedFix});

  Json sides = listWithRoom(walls.sides.size());
  for (const Side& side : walls.sides) {
    sides.push_back(
        RecordBuilder(4)("name", side.name)("gross", side.gross)("open", side.open)("net", side.net).take());
  }
  RecordBuilder qJson(q.size());
  for (size_t i = 0; i < q.size(); ++i) qJson(s.rateBook()[i].key, q[i]);
  Json opts = listWithRoom(options.size());
  for (const ExteriorOption& o : options) opts.push_back(optionJson(o));
  Json checkList = listWithRoom(checks.size());
  bool ready = true;
  for (Check& ch : checks) {
    ready = ready && std::string_view(ch.status) != "CHECK";
    checkList.push_back(checkJson(std::move(ch)));
  }

  return RecordBuilder(22)("lookup", lookupJson(look))(
             "sel", RecordBuilder(8)("stories", sel.stories)("substrate", sel.substrate)("prep", *sel.prep)(
                        "access", *sel.access)("coats", *sel.coats)("color", *sel.color)(
                        "season", *sel.season)("crew", *sel.crew)
                        .take())("factors", RecordBuilder(7)("st", factorJson(c.stories))(
                                                "prep", factorJson(c.prep))("acc", factorJson(c.access))(
                                                "sub", factorJson(c.substrate))("coats", factorJson(c.coats))(
                                                "color", factorJson(c.color))("season", factorJson(c.season))
                                                .take())("crewSize", crewSize)("crewRate", crewRate)(
             "ot", Trades::overtimeJson(crewOT))("addon", addon ? 1 : 0)("year", year)("wallSf", wallSf)(
             "wallSource", wallSource)("measured", walls.measured)("sides", std::move(sides))(
             "sideWin", walls.windows)("sideDoor", walls.doors)("q", qJson.take())("lines", linesJson(scope))(
             "tot", RecordBuilder(5)("hrs", scope.tot.hrs)("crew", scope.tot.crew)("coat", scope.tot.coat)(
                        "other", scope.tot.other)("equip", scope.tot.equip)
                        .take())("options", std::move(opts))("crewDays", crewDays)(
             "calendarDays", calendarDays)("checks", std::move(checkList))("ready", ready)
      .take();
}

}  // namespace qv::Engine
