/*
 * Prices an exterior painting job and writes its estimate record through one template, so the same
 * steps fill either a built Json or JSON text. writeEstimate resolves the picks from the answers
 * and the property lookup and turns them into condition factors. It then finds the crew's rate and
 * overtime, settles the wall area, and prices the scope lines and the option tiers. Last it
 * gathers the checks and writes every part in a fixed key order.
 */
#include "pricing/exterior/exterior_estimate.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "foundation/json_builder.h"
#include "foundation/json_writer.h"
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
// each once (a built record takes the stories and substrate over).
struct Picks {
  Json stories, substrate;
  const Json *prep, *access, *coats, *color, *season, *crew;
};

// These are fallbacks for unanswered picks; as namespace constants they outlive every Picks that
// points at them.
const Json kNormal = "Normal";
const Json kTwoCoats = "2 coats";
const Json kSameColor = "Same / similar color";
const Json kPeakSeason = "Peak (Jun-Aug)";
const Json kPrimary = kPrimaryCrew;

// A crew given in the terms replaces the answers' crew; a blank stories or substrate answer takes
// the lookup's estimate.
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

template <typename W>
void writeFactor(W& w, const Factor& f) {
  w.beginObject(2).key("lab").number(f.lab).key("mat").number(f.mat).endObject();
}

template <typename W>
void writeLines(W& w, const ScopeLines& scope) {
  w.beginArray(scope.lines.size());
  for (const Line& l : scope.lines) {
    w.beginObject(11)
        .key("key")
        .text(l.row->key)
        .key("name")
        .json(*l.row->name)
        .key("unit")
        .json(*l.row->unit);
    w.key("qty").number(l.qty).key("rate").number(l.row->hrs).key("mult").number(l.mult);
    w.key("hrs").number(l.hrs).key("crew").number(l.crew).key("coat").number(l.coat);
    w.key("other").number(l.other).key("equip").number(l.equip).endObject();
  }
  w.endArray();
}

// The quantities by rate-book key. A key that is an array index ("0") is
// listed first by a browser, so an object holding one is written as the
// record it is.
template <typename W>
void writeQuantities(W& w, const std::vector<RateRow>& book, const std::vector<double>& q) {
  const bool digitKey = std::any_of(book.begin(), book.end(), [](const RateRow& r) {
    return !r.key.empty() && r.key[0] >= '0' && r.key[0] <= '9';
  });
  if (digitKey) {
    RecordBuilder qJson(q.size());
    // q is indexed as the rate book is: q[i] is the quantity of book[i].
    for (size_t i = 0; i < q.size(); ++i) qJson(book[i].key, q[i]);
    w.json(qJson.take());
    return;
  }
  w.beginObject(q.size());
  for (size_t i = 0; i < q.size(); ++i) w.key(book[i].key).number(q[i]);
  w.endObject();
}

// Prices the job and writes the estimate record, key by key, in the order
// the screens and saved locks have always had it.
template <typename W>
void writeEstimate(W& w, const Json& job, const Json& settings, const JobTerms& terms) {
  const ExteriorSettings s(settings);
  const Json& answers = field(job, "answers");
  const Lookup look = lookup(job, s);

  Picks sel = resolvePicks(answers, look, terms.crew);
  // The answers' crew size, with the settings' size as fallback, divides the labor hours into
  // crew-days below.
  const double crewSize = divisorOr(field(answers, "crewSize"), s.figures().crewSize);
  const double hoursPerDay = s.figures().hoursPerDay;
  // Only the exact text "Y" marks an add-on.
  const bool addon = field(answers, "addon") == "Y";
  // The job's own year wins over the one the lookup found.
  Json year = pick(field(job, "year"), look.year);
  const double yearN = N(year);
  const bool laborOnly = terms.laborOnly;

  const Conditions c{s.factor("stories", sel.stories), s.factor("prep", *sel.prep),
                     s.factor("access", *sel.access),  s.factor("substrate", sel.substrate),
                     s.factor("coats", *sel.coats),    s.factor("color", *sel.color),
                     s.factor("season", *sel.season)};

  const Trades::Overtime inHouse = inHouseOT(s);
  const std::optional<double> picked = rateOfCrew(s, inHouse, textOf(*sel.crew));
  // A crew with no rate falls back to the primary sub crew's rate, then to 0.
  const double crewRate = picked ? *picked : rateOfCrew(s, inHouse, kPrimaryCrew).value_or(0);
  const bool inHouseCrew = *sel.crew == kInHouseCrew;
  // Only the in-house crew uses the company's overtime rule; any other crew is figured with a null
  // rule but the same day length and schedule week.
  const Trades::Overtime crewOT =
      inHouseCrew ? inHouse
                  : Trades::overtimeFactor(nullptr, hoursPerDay, field(field(settings, "sched"), "week"));

  const Walls walls = measureSides(field(job, "sides"), s);
  const double wallOverride = N(field(job, "wallOverride"));
  double wallSf = look.wallSf;
  const char* wallSource = "estimate";
  // The wall area's source, in order of priority: a positive override, then the sum of measured
  // sides, then the lookup's estimate.
  if (wallOverride > 0) {
    wallSf = wallOverride;
    wallSource = "override";
  } else if (walls.measured > 0) {
    wallSf = walls.measured;
    wallSource = "measured";
  }

  const std::vector<double> q = scopeQuantities(job, s, look, walls, wallSf, yearN);
  // The lines are priced from these quantities, the condition factors and the chosen crew rate.
  const ScopeLines scope = priceLines(s.rateBook(), q, c, crewRate, laborOnly);

  // Example: 240 hours for a crew of 3 at 8 hours a day is 10 crew-days; a 0.15 weather buffer
  // makes 11.5, rounded up to 12 calendar days.
  const double crewDays = scope.tot.hrs / (crewSize * hoursPerDay);
  const double calendarDays = ROUNDUP(crewDays * (1 + s.figures().weatherBuffer));
  // The saved discount is held to 0 to 1 before the options are priced.
  const std::vector<ExteriorOption> options =
      priceOptions(s, {scope.tot, crewRate, crewDays, wallSf, addon, Price::discountOf(job)});

  double rrpQty = 0;
  // The lead-safe quantity is found by the rate-book key "rrp"; it stays 0 when the book has no
  // such row.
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
  // fromSides follows the chosen source, so a positive override leaves out the sides check even
  // when sides were measured.
  ci.fromSides = std::string_view(wallSource) == "measured";
  ci.measured = walls.measured;
  // A side counts as measured once its gross area is above zero.
  ci.sidesMeasured = static_cast<double>(
      std::count_if(walls.sides.begin(), walls.sides.end(), [](const Side& side) { return side.gross > 0; }));
  // A side row can hold several walls, so an outline with more walls than
  // the job has rows is whole once every row is measured.
  ci.outlineSides = std::min(look.sides, static_cast<double>(walls.sides.size()));
  ci.listingWallSf = look.wallSf;
  // Living area comes from the job's listing, not the lookup; a value of 0 makes the
  // price-per-home check INFO.
  ci.living = N(field(field(job, "listing"), "living"));
  ci.yearN = yearN;
  ci.rrpQty = rrpQty;
  ci.crewOT = crewOT;
  std::vector<Check> checks = exteriorChecks(s, ci);
  // An unpriced option puts its CHECK at the head of the list, which also makes the estimate not
  // ready.
  if (std::any_of(options.begin(), options.end(), [](const ExteriorOption& o) { return !o.price.priced; }))
    checks.insert(checks.begin(), {kUnpricedLabel, 0, "usd", "CHECK", kUnpricedFix});

  bool ready = true;
  // The estimate is ready only when no check says CHECK; INFO never blocks it.
  for (const Check& ch : checks) ready = ready && std::string_view(ch.status) != "CHECK";

  // Twenty-two keys in a fixed order; lookup, q and lines are written only when the writer's
  // writes allows them.
  w.beginObject(22);
  if (w.writes("lookup")) writeLookup(w.key("lookup"), look);
  // The stories and substrate are moved out of sel, which is not read again.
  w.key("sel").beginObject(8).key("stories").json(std::move(sel.stories));
  w.key("substrate").json(std::move(sel.substrate));
  w.key("prep").json(*sel.prep).key("access").json(*sel.access).key("coats").json(*sel.coats);
  w.key("color").json(*sel.color).key("season").json(*sel.season).key("crew").json(*sel.crew).endObject();
  w.key("factors").beginObject(7);
  writeFactor(w.key("st"), c.stories);
  writeFactor(w.key("prep"), c.prep);
  writeFactor(w.key("acc"), c.access);
  writeFactor(w.key("sub"), c.substrate);
  writeFactor(w.key("coats"), c.coats);
  writeFactor(w.key("color"), c.color);
  writeFactor(w.key("season"), c.season);
  w.endObject();
  w.key("crewSize").number(crewSize).key("crewRate").number(crewRate);
  w.key("ot").json(Trades::overtimeJson(crewOT));
  w.key("addon").number(addon ? 1 : 0).key("year").json(std::move(year)).key("wallSf").number(wallSf);
  w.key("wallSource").text(wallSource).key("measured").number(walls.measured);
  w.key("sides").beginArray(walls.sides.size());
  for (const Side& side : walls.sides) {
    w.beginObject(4).key("name").json(side.name).key("gross").number(side.gross);
    w.key("open").number(side.open).key("net").number(side.net).endObject();
  }
  w.endArray();
  w.key("sideWin").number(walls.windows).key("sideDoor").number(walls.doors);
  if (w.writes("q")) writeQuantities(w.key("q"), s.rateBook(), q);
  if (w.writes("lines")) writeLines(w.key("lines"), scope);
  w.key("tot").beginObject(5).key("hrs").number(scope.tot.hrs).key("crew").number(scope.tot.crew);
  w.key("coat").number(scope.tot.coat).key("other").number(scope.tot.other);
  w.key("equip").number(scope.tot.equip).endObject();
  w.key("options").beginArray(options.size());
  for (const ExteriorOption& o : options) writeOption(w, o);
  w.endArray();
  w.key("crewDays").number(crewDays).key("calendarDays").number(calendarDays);
  w.key("checks").beginArray(checks.size());
  // Each check's texts are moved into the record; checks is not used after this loop.
  for (Check& ch : checks) writeCheck(w, std::move(ch));
  w.endArray();
  w.key("ready").boolean(ready);
  w.endObject();
}

// Labor-only is either true or "Y"; these terms never override the crew.
JobTerms termsOf(const Json& job) {
  const Json& laborOnly = field(job, "laborOnly");
  return {laborOnly == true || laborOnly == "Y", nullptr};
}

}  // namespace

Json estimate(const Json& job, const Json& settings) {
  return estimate(job, settings, termsOf(job));
}

// Both public forms run the same writeEstimate, so a built record and the text keep the same key
// order.
Json estimate(const Json& job, const Json& settings, const JobTerms& terms) {
  JsonBuilder b;
  writeEstimate(b, job, settings, terms);
  return b.take();
}

JsonText estimateText(const Json& job, const Json& settings, Leave leave) {
  JsonWriter w(leave);
  writeEstimate(w, job, settings, termsOf(job));
  return w.take();
}

}  // namespace qv::Engine
