/*
 * Turns a job and its estimate into the screen's helper texts and bundles estimate, summary bar
 * and texts into one written record. It also lists the choices the settings offer and turns a
 * pasted listing into field updates. screenState runs the estimate once, feeds that same estimate
 * to the summary bar and to screenTexts, and releases it after writing. fallbacks builds every
 * answer's fallback, and screenTexts keeps only those whose answer is empty.
 */
#include "pricing/exterior/exterior_screen.h"

#include <string>

#include "foundation/format.h"
#include "foundation/json_release.h"
#include "foundation/record_builder.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "pricing/exterior/crew_rates.h"
#include "pricing/exterior/exterior_estimate.h"
#include "pricing/exterior/exterior_settings.h"
#include "pricing/exterior/listing_reader.h"
#include "pricing/price.h"
#include "pricing/summary_bar.h"

namespace qv::Engine {
namespace {

double num(const Json& o, const char* key) {
  return N(field(o, key));
}

std::string count(double x) {
  return Format::number(x, 2);
}

// Any other source, a missing one included, reads as the listing estimate.
const char* wallSourceText(const std::string& source) {
  if (source == "override") return "Using your override";
  if (source == "measured") return "Using your side measurements";
  return "Using the listing estimate. Measure before the final proposal";
}

// The value each answer takes while it is left empty, as the estimate
// resolved it: picks from the listing or their defaults, quantities from the
// measured sides or the listing estimate, everything else none.
Json fallbacks(const Json& est) {
  const Json& look = field(est, "lookup");
  const Json& sel = field(est, "sel");
  Json out = Json::object();
  for (const char* k : {"stories", "substrate", "prep", "access", "coats", "color", "season", "crew"})
    out[k] = textOf(field(sel, k));
  for (const char* k : {"soffit", "fascia", "trim", "gdoor", "gutter", "caulk"}) out[k] = count(num(look, k));
  // A measured opening count is used only when positive, so zero or missing falls back to the
  // listing estimate.
  const double win = num(est, "sideWin"), door = num(est, "sideDoor");
  out["wtrim"] = count(win > 0 ? win : num(look, "wtrim"));
  out["doors"] = count(door > 0 ? door : num(look, "doors"));
  for (const char* k :
       {"shut", "found", "deck", "rail", "fence", "carp", "lift", "travel", "cust0", "cust1", "cust2"})
    out[k] = "0";
  out["carpmat"] = Format::money(0);
  for (const char* k : {"lscr", "hscr", "sprime"}) out[k] = Format::percent(0);
  out["crewSize"] = count(num(est, "crewSize"));
  const double year = num(est, "year");
  out["wash"] = "Yes";
  out["fprime"] = "No";
  // An unknown year of 0 gives No; 1965 gives Yes and 1994 gives No.
  out["rrp"] = year > 0 && year < 1978 ? "Yes" : "No";
  out["addon"] = "No";
  return out;
}

}  // namespace

Json screenTexts(const Json& job, const Json& est) {
  const Json& look = field(est, "lookup");
  Json texts = Json::object();
  // This line depends on the job's listing living area, not the estimate, so a missing or zero
  // living area shows the prompt.
  texts["lookupLine"] = num(field(job, "listing"), "living") > 0
                            ? "Estimated paintable walls: " + Format::number(num(look, "wallSf"), 0) +
                                  " sf · " + count(num(look, "estWindows")) + " windows, " +
                                  count(num(look, "estDoors")) + " doors (estimate)"
                            : "Add the living area to get a wall estimate.";
  texts["wallLine"] = Format::number(num(est, "wallSf"), 1) + " sf paintable wall used · " +
                      wallSourceText(textOf(field(est, "wallSource")));
  Json sides = Json::array();
  const Json& measured = field(est, "sides");
  // Sides that are not an array give an empty list. Otherwise each side gets an entry, its net
  // area only when its gross area is positive and an empty string if not, so positions match the
  // sides.
  if (measured.is_array()) {
    for (const Json& side : measured)
      sides.push_back(num(side, "gross") > 0 ? Format::number(num(side, "net"), 1) + " sf net" : "");
  }
  texts["sides"] = std::move(sides);
  const Json& answers = field(job, "answers");
  Json blankUses = Json::object();
  Json all = fallbacks(est);
  // Values are moved out of all, which is not read again; only keys whose answer is blank are
  // kept.
  for (auto& [key, value] : all.items()) {
    if (blank(field(answers, key))) blankUses[key] = std::move(value);
  }
  texts["blankUses"] = std::move(blankUses);
  return texts;
}

JsonText screenState(const Json& job, const Json& settings, const Json& env, Leave leave) {
  Json est = Price::estimate(job, settings, env);
  JsonWriter w(leave);
  w.beginObject();
  // Each member is computed only if w.writes allows it, so leaving out texts or bar also skips
  // building them.
  if (w.writes("est")) w.key("est").json(est);
  if (w.writes("bar")) w.key("bar").json(Shell::summaryBar(job, est, field(env, "project")));
  if (w.writes("texts")) w.key("texts").json(screenTexts(job, est));
  w.endObject();
  // est is released only after every member that reads it has been written.
  releaseJson(est);
  return w.take();
}

Json screenChoices(const Json& settings) {
  const ExteriorSettings s(settings);
  const Json& seasons = field(field(settings, "location"), "seasons");
  Json picks = Json::object();
  for (const char* table : {"stories", "substrate", "prep", "access", "coats", "color", "season"}) {
    Json rows = Json::array();
    const Json& factorRows = s.value("factors", table);
    if (factorRows.is_array()) {
      for (const Json& row : factorRows) {
        const Json& name = row.is_array() && !row.empty() ? row[0] : Json();
        // Rows without a string first cell are skipped and take no season label, since rows.size()
        // counts only kept rows.
        if (!name.is_string()) continue;
        // The n-th kept season row takes the n-th preset label. A row past the presets, or with a
        // blank label, is labelled by its own name.
        const bool labelled =
            std::string_view(table) == "season" && seasons.is_array() && rows.size() < seasons.size();
        const Json label = labelled ? seasons[rows.size()] : Json();
        rows.push_back({{"value", name}, {"label", label.is_string() && !blank(label) ? label : name}});
      }
    }
    picks[table] = std::move(rows);
  }
  Json crews = Json::array();
  const Json rates = crewRates(settings);
  // Crew names come in the order the rates object iterates its keys.
  for (auto it = rates.begin(); it != rates.end(); ++it) crews.push_back(it.key());
  Json book = Json::array();
  for (const RateRow& r : s.rateBook())
    book.push_back({{"key", r.key}, {"name", *r.name}, {"unit", *r.unit}});
  return {{"picks", std::move(picks)}, {"crews", std::move(crews)}, {"book", std::move(book)}};
}

Json readListing(const Json& text) {
  const Json facts = parseListing(text);
  Json set = Json::object();
  for (const char* k : {"living", "stories", "year", "siding", "address"}) {
    if (!blank(field(facts, k))) set[std::string("listing.") + k] = field(facts, k);
  }
  // Only the five listed facts count, so a neighborhood alone returns found false with nothing to
  // set.
  if (set.empty())
    return {{"found", false}, {"notice", "Couldn't find facts. Type them in below."}, {"set", set}};
  // The property address is kept on the job too, where cards and documents read it.
  if (const Json* address = findField(set, "listing.address")) setField(set, "address", *address);
  // A neighborhood is added only once some other fact was found.
  if (!blank(field(facts, "neighborhood"))) set["neighborhood"] = field(facts, "neighborhood");
  return {{"found", true}, {"notice", "Listing read. Check the facts below."}, {"set", set}};
}

}  // namespace qv::Engine
