/*
 * Builds, in one call per keystroke, everything the room-trade steps redraw. That covers the
 * estimate, the summary bar, one card per room, the ten paint cards when the trade has a paint
 * schedule, and the shown defaults of the job questions and crew size. In quantity mode it adds
 * the takeoff areas' share texts. screenState prices the job once and every helper reads that
 * single estimate. A job whose trade has no configuration gets only the estimate and the bar.
 */
#include <string>

#include "foundation/format.h"
#include "foundation/record_builder.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "pricing/price.h"
#include "pricing/rooms/room_engine.h"
#include "pricing/rooms/takeoff.h"
#include "pricing/rooms/trades.h"
#include "pricing/summary_bar.h"

// What the room-trade steps show beside their fields, from one call per
// keystroke: the estimate, the summary bar, the room cards, the paint
// cards and the placeholders of the job questions.
namespace qv::Trades {
namespace {

Json roomCards(const TradeConfig& cfg, const Json& job, const Json& est) {
  Json cards = Json::array();
  const Json& rooms = field(job, "rooms");
  const Json& priced = field(est, "rooms");
  if (!rooms.is_array()) return cards;
  // Pairs each room with the priced room at the same index.
  for (size_t i = 0; i < rooms.size(); ++i) {
    const Json& room = rooms[i];
    const Json& measured = itemAt(priced, i);
    double specs = 0;
    Json shown = Json::array();
    for (const RoomInput& in : cfg.roomInputs) {
      // Counts the spec inputs set above zero. It lists an input as shown when it has no only test
      // or its test passes.
      if (in.spec && N(field(room, in.key)) > 0) ++specs;
      if (!in.only || in.only(room)) shown.push_back(in.key);
    }
    // A missing size is looked for only when a priced room exists at this index.
    const char* missing = measured.is_object() ? missingSize(measured) : nullptr;
    // A missing size names itself and marks the card unpriced. Otherwise the trade's show function
    // describes the priced room when there is one, and the card is empty when there is not.
    std::string card = missing ? std::string("No ") + missing + ", so this room isn't priced"
                       : cfg.show && measured.is_object() ? cfg.show(measured)
                                                          : "";
    cards.push_back({{"card", std::move(card)},
                     {"unpriced", missing != nullptr},
                     {"specCount", specs},
                     {"shown", std::move(shown)}});
  }
  return cards;
}

bool sampleOffered(const Json& job) {
  const Json& rooms = field(job, "rooms");
  if (!rooms.is_array()) return true;
  for (const Json& r : rooms) {
    // Any room with a name or a length withdraws the offer, so samples appear only while the rooms
    // are still blank. A rooms value that is not an array also offers them.
    if (!blank(field(r, "name")) || !blank(field(r, "L"))) return false;
  }
  return true;
}

std::string gallons(double gal) {
  // Zero shows nothing and exactly a quarter gallon shows as 1 qt; any other amount shows with two
  // decimals.
  if (gal == 0) return "";
  if (gal == 0.25) return "1 qt";
  return Format::number(gal, 2) + " gal";
}

Json paintCards(const Json& job, const Json& est, const Json& T) {
  const Json& ps = field(est, "ps");
  const Json& rows = field(ps, "rows");
  const Json& paints = field(job, "paints");
  const Json& defaults = field(T, "paintDefaults");
  // A takeoff paints by line, not by room.
  const char* unused =
      field(est, "qmode") == true ? "Not used in the takeoff yet" : "Not used in any room yet";
  Json cards = Json::array();
  // Exactly ten cards, whether or not the job lists that many paints.
  for (size_t i = 0; i < 10; ++i) {
    const std::string id = paintId(i);
    const Json& paint = itemAt(paints, i);
    const Json* row = nullptr;
    if (rows.is_array()) {
      for (const Json& r : rows) {
        // If the schedule repeats an id, the last matching row is used.
        if (fieldText(r, "id") == id) row = &r;
      }
    }
    const double gal = row ? N(field(*row, "gal")) : 0;
    const double price = row ? N(field(*row, "price")) : 0;
    const std::string& usedOn = row ? textOf(field(*row, "usedOn")) : textOf(Json());
    const double fallback = defaultPaintPrice(defaults, i, textOf(field(paint, "sheen")));
    std::string tag;
    // Paint that is needed with no price gets flagged first. Otherwise a price taken from the
    // defaults shows that default per gallon.
    if (gal > 0 && !(price > 0)) {
      tag = "NO PRICE";
    } else if (gal > 0 && row && field(*row, "defaulted") == true) {
      tag = "DEFAULT " + Format::money(price) + "/GAL";
    }
    cards.push_back({{"id", id},
                     {"open", i < 5 || !blank(field(paint, "color")) || !blank(field(paint, "product"))},
                     {"gal", gallons(gal)},
                     {"cost", gal > 0 ? Format::money(N(field(*row, "cost"))) : ""},
                     {"use", gal > 0 && !usedOn.empty() ? usedOn : unused},
                     {"tag", tag},
                     {"priceHint", "Blank uses your default of " + Format::money(fallback) +
                                       "/gal (Settings → Interior paint)."}});
  }
  const double used = N(field(ps, "used"));
  return {
      {"cards", std::move(cards)},
      {"totals", Format::number(used, 0) + " paints used · " + Format::number(N(field(ps, "gal")), 2) +
                     " gal · " + Format::money(N(field(ps, "cost"))) + " paint cost at your store prices"}};
}

std::string defaultShown(const JobQuestion& q) {
  // Shows a question's default as the screen would write it: a percent, Yes/No, "Default: " plus
  // the list value, or else the text or the number with two decimals.
  if (q.kind == "pct") return Format::percent(N(q.def));
  if (q.kind == "yn") return q.def == "Y" ? "Yes" : "No";
  if (q.kind == "list") return "Default: " + textOf(q.def);
  return q.def.is_string() ? textOf(q.def) : Format::number(N(q.def), 2);
}

}  // namespace

Json screenState(const Json& job, const Json& settings, const Json& env) {
  Json est = Price::estimate(job, settings, env);
  Json bar = Shell::summaryBar(job, est, field(env, "project"));
  const TradeConfig* cfg = configOf(textOf(field(job, "trade")));
  if (!cfg) return {{"est", std::move(est)}, {"bar", std::move(bar)}};
  const Json& saved = field(field(settings, "trades"), cfg->key);
  // Saved trade settings are used when they are a record; otherwise the configuration's cached
  // defaults are.
  const Json& T = saved.is_object() ? saved : cachedDefaults(*cfg);
  Json placeholders = Json::object();
  for (const JobQuestion& q : cfg->jobq) placeholders[q.key] = defaultShown(q);
  const Json& crew = field(T, "crew");
  // A blank crew falls back to the configuration's crew size.
  placeholders["crewsz"] = Format::number(blank(crew) ? cfg->wages.crew : N(crew), 2);
  Json rooms = roomCards(*cfg, job, est);
  Json paints = cfg->paintSchedule ? paintCards(job, est, T) : Json();
  // A takeoff's areas show their shares while quantities are typed.
  Json shares =
      field(est, "qmode") == true ? takeoffShares(field(job, "takeoff"), field(est, "areas")) : Json();
  // Built field by field: a braced list would copy the estimate.
  return RecordBuilder(7)("est", std::move(est))("bar", std::move(bar))("rooms", std::move(rooms))(
             "sampleOffered", sampleOffered(job))("paints", std::move(paints))(
             "placeholders", std::move(placeholders))("shares", std::move(shares))
      .take();
}

}  // namespace qv::Trades
