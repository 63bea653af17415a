/*
 * Builds the checks shown before a room-trade price is sent, each with a status of OK, INFO or
 * CHECK. priceChecks measures the better option against targets from the saved settings: margin,
 * walk-away, deposit, minimum gross profit, profit per crew-day and a market range. zeroChecks
 * adds a check for each line that adds nothing to the price and for each sized room that cannot be
 * priced. checksJson turns the list into records and reports ready only when no check reads CHECK.
 */
#include "foundation/format.h"
#include "foundation/number_text.h"
#include "foundation/record_builder.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "foundation/text.h"
#include "pricing/rooms/room_engine.h"

// What the contractor should look at before sending a room-trade price.
// Checks never block; they flag.
namespace qv::Trades {
namespace {

// A failing check reads CHECK unless the caller passes another status.
const char* okOr(bool ok, const char* otherwise = "CHECK") {
  return ok ? "OK" : otherwise;
}

// Trades with pph set are checked per crew labor-hour; all others are checked per trade unit.
Check marketCheck(const TradeConfig& cfg, const TradeSettings& ts, const CheckTerms& t) {
  const double lo = ts.num("mlo"), hi = ts.num("mhi");
  const RoomOption& b = t.better;
  if (cfg.pph) {
    // Labor revenue is the price less product, other, sub and equipment costs, divided by crew
    // hours: a $5,000 price with $1,200 of those costs over 100 hours gives $38.
    const double value = div(b.price.price - b.product - b.other - b.sub - b.equip, t.hours);
    // No hours is always CHECK. Below the low benchmark is CHECK, or INFO on an add-on, and above
    // the high one is INFO. A benchmark of 0 switches that side off.
    const char* status = !(t.hours > 0)         ? "CHECK"
                         : lo > 0 && value < lo ? (t.addon ? "INFO" : "CHECK")
                         : hi > 0 && value > hi ? "INFO"
                                                : "OK";
    return {
        "Labor revenue per crew labor-hour vs. market", value, "usd", status,
        "CHECK = cheap or no scope; INFO = above the high benchmark (fine for small, fussy jobs). Set the "
        "range in Settings"};
  }
  const bool units = t.unit > 0;
  const bool byLines = cfg.workByLines || t.extraWork;
  const char* status = "OK";
  // A labor-only job that has units gets INFO, whatever the per-unit price.
  if (t.laborOnly && units) {
    status = "INFO";
  } else if (!units) {
    // With no units, a job that has work and is priced by lines or typed as a takeoff gets INFO;
    // otherwise the missing quantity is a CHECK.
    status = (byLines || t.qmode) && t.hasWork ? "INFO" : "CHECK";
  } else if (lo > 0 && b.perUnit < lo) {
    status = t.addon ? "INFO" : "CHECK";
  } else if (hi > 0 && b.perUnit > hi) {
    status = "INFO";
  }
  std::string fix = "CHECK = cheap or no quantity; INFO = above the high benchmark (fine for complex work)";
  // The advice says why the per-unit check was skipped, and the takeoff reason takes precedence.
  if (!units && t.qmode && t.hasWork) {
    fix = "Quantities typed as a takeoff, so the market check per " + cfg.unitLabel + " is skipped";
  } else if (!units && byLines && t.hasWork) {
    fix = "No " + cfg.unitLabel + " in this job, so the market check is skipped";
  }
  return {"Price per " + cfg.unitLabel + " vs. market range", b.perUnit, "usd2", status, fix};
}

}  // namespace

std::vector<Check> priceChecks(const TradeConfig& cfg, const TradeSettings& ts, const CheckTerms& t) {
  const RoomOption& b = t.better;
  const PriceResult& p = b.price;
  // On an add-on the minimum gross profit is multiplied by 0, so with the $1 tolerance any gross
  // profit of -1 or more passes.
  const double keep = t.addon ? 0 : 1;
  std::vector<Check> out;
  out.reserve(12);
  // Half a point of tolerance, so a margin of 0.346 passes a 0.35 target.
  out.push_back({"Margin at or above target", p.gm, "pct", okOr(p.gm >= b.margin - 0.005),
                 "Usually a discount: trim it or cut scope"});
  out.push_back({"Price at or above walk-away", p.price, "usd", okOr(p.price >= p.walkAway),
                 "Below walk-away: remove the discount or reduce scope"});
  // The value shown is the ratio deposit ÷ materials, but the status compares the raw amounts, so
  // zero materials with no deposit still reads OK.
  out.push_back({"Deposit covers materials", div(p.deposit, b.materials), "x", okOr(p.deposit >= b.materials),
                 "Deposit must cover materials and equipment so no company cash goes into the job"});
  // Gross profit may fall up to $1 short of the minimum and still pass.
  out.push_back({"Gross profit at or above minimum", p.gp, "usd", okOr(p.gp >= ts.num("mingp") * keep - 1),
                 "Too small: raise to minimum or bundle more rooms"});
  out.push_back(
      {"Add-on estimate", t.addon ? 1.0 : 0.0, "num", t.addon ? "INFO" : "OK",
       "INFO = add-on: overhead, base consumables, minimums and haul are carried by the main estimate"});
  out.push_back({"Gross profit per crew-day at target", b.gpPerDay, "usd",
                 okOr(b.gpPerDay >= ts.num("gpday")), "Check production rates or raise price"});
  out.push_back(marketCheck(cfg, ts, t));
  return out;
}

void zeroChecks(std::vector<Check>& out, const TradeConfig& cfg, const std::vector<Line>& lines,
                const Json& rooms, bool laborOnly) {
  for (const Line& l : lines) {
    // Only lines with a positive quantity, no flag and zero direct cost are reported.
    if (!(l.qty > 0) || !l.flag.empty() || l.direct() != 0) continue;
    // On a labor-only job, lines with neither hours nor a rate are not reported.
    if (laborOnly && l.hrs == 0 && l.rate == 0) continue;
    out.push_back({l.name + ": priced at $0", l.qty, "num", "CHECK",
                   numberText(l.qty) + " " + l.unit +
                       " with no hours, material or sub price: it adds nothing to the price. Set its rate in "
                       "Settings (rate book) or remove the quantity"});
  }
  if (!rooms.is_array()) return;
  // Unnamed rooms are numbered among the rooms with a length or a width, so
  // a room missing one of them and a sized one never share a number.
  size_t sized = 0;
  for (const Json& r : rooms) {
    // A room with neither length nor width is skipped and does not take a number.
    if (!(N(field(r, "L")) > 0 || N(field(r, "W")) > 0)) continue;
    ++sized;
    const std::string& own = textOf(field(r, "name"));
    // The third sized room with no name is called roomWord followed by " 3".
    const std::string name = own.empty() ? cfg.roomWord + " " + std::to_string(sized) : own;
    // A room missing a size gets only that check; the pick and paint checks are not run for it.
    if (const char* missing = missingSize(r)) {
      const std::string has = std::string_view(missing) == "width" ? "length" : "width";
      out.push_back({name + ": no " + missing, 0, "num", "CHECK",
                     name + " has a " + has + " but no " + missing + ", so it isn't priced. Type its " +
                         missing + " on the " + cfg.roomsLabel + " step"});
      continue;
    }
    // Each required pick left blank gets its own check, labelled with the matching input's
    // lowercased label, or with the raw key when no input matches.
    for (const std::string& key : cfg.pickReq) {
      if (!blank(field(r, key))) continue;
      std::string label = key;
      for (const RoomInput& in : cfg.roomInputs) {
        if (in.key == key) label = asciiLower(in.label);
      }
      out.push_back({name + ": no " + label, 0, "num", "CHECK",
                     name + " has a size but no " + label + ", so it isn't priced. Pick one on the " +
                         cfg.roomsLabel + " step"});
    }
    // The check fires only when unpainted is exactly true.
    if (cfg.paintSchedule && field(r, "unpainted") == true) {
      out.push_back(
          {name + ": nothing painted", 0, "num", "CHECK",
           name + " has a size but no paint picked for its walls, ceiling or trim, so it isn't priced. "
                  "Pick paints (P1-P10) on the Rooms step"});
    }
  }
}

Json checksJson(const std::vector<Check>& checks, bool& ready) {
  Json out = listWithRoom(checks.size());
  // An empty list gives ready = true.
  ready = true;
  for (const Check& c : checks) {
    ready = ready && c.status != "CHECK";
    out.push_back(
        RecordBuilder(5)("label", c.label)("value", c.value)("fmt", c.fmt)("status", c.status)("fix", c.fix)
            .take());
  }
  return out;
}

}  // namespace qv::Trades
