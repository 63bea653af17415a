/*
 * Builds the advisory checks on an exterior estimate from its settings and the inputs the estimate
 * gathers, judging mostly the second priced option. Each check pairs a label, a value with its
 * display format, a status and a hint; okOr turns a pass into OK and a miss into CHECK, or into
 * the status it is given. The sides check is added only when the wall area came from measured
 * sides, and the overtime check only when the picked crew earns overtime.
 */
#include "pricing/exterior/exterior_checks.h"

#include <algorithm>
#include <utility>

#include "foundation/format.h"
#include "foundation/number_text.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"

namespace qv::Engine {
namespace {

constexpr const char* kOK = "OK";
constexpr const char* kCheck = "CHECK";
constexpr const char* kInfo = "INFO";

const char* okOr(bool ok, const char* otherwise = kCheck) {
  return ok ? kOK : otherwise;
}

// Measured sides replace the listing's wall area whole, so a house measured
// only in part would price as a smaller one: the check says how much of it
// the sides cover.
Check sidesCheck(const CheckInputs& in) {
  // With 3 of an outline's 4 sides measured the text reads "3 of 4"; if more sides were measured
  // than the outline has, the measured count is the total.
  const double expected = std::max(in.outlineSides, in.sidesMeasured);
  // Under 70% of the listing's area; scaled by ten so 0.7's binary error never decides.
  const bool small = in.measured * 10 < in.listingWallSf * 7;
  std::string detail = numberText(in.sidesMeasured) + " of " + numberText(expected) +
                       " sides measured: " + numberText(in.measured) + " sf";
  // With no listing area the comparison is left out of the text, and the 70% test cannot fail for
  // a measured area of zero or more.
  if (in.listingWallSf > 0)
    detail += " against about " + numberText(in.listingWallSf) + " sf from the listing";
  // OK needs enough area and every outline side measured; a 2000 sf listing with 1400 sf measured
  // passes the area test exactly at 70%.
  return {"Measured walls cover the whole house", in.measured, "num",
          okOr(!small && in.sidesMeasured >= in.outlineSides), std::move(detail)};
}

}  // namespace

std::vector<Check> exteriorChecks(const ExteriorSettings& s, const CheckInputs& in) {
  const ExteriorOption& b = *in.better;
  const PriceResult& p = b.price;
  // An add-on carries no minimum gross profit of its own, so keep zeroes that threshold.
  const double keep = in.addon ? 0 : 1;
  const double low = s.figures().lowPerSf;
  const double high = s.figures().highPerSf;
  const Json& city = field(field(s.settings(), "location"), "city");
  const std::string market = textOf(city).empty() ? "local" : textOf(city);

  std::vector<Check> checks;
  checks.reserve(12);
  // Half a point of slack: against a 35% target, a margin of 34.6% passes.
  checks.push_back({"Margin at or above target", p.gm, "pct", okOr(p.gm >= b.margin - 0.005),
                    "Price below target: usually from a discount. Trim the discount or the scope"});
  checks.push_back({"Price at or above walk-away", p.price, "usd", okOr(p.price >= p.walkAway),
                    "You're below your walk-away. Remove discount or reduce scope"});
  checks.push_back(
      {"Deposit covers materials", div(p.deposit, b.materials), "x", okOr(p.deposit >= b.materials),
       "Deposit must be at least the materials, equipment and rentals so no company cash goes into "
       "the job"});
  // A dollar of slack: against a 1500 minimum, 1499.40 passes; for an add-on the bar is -1.
  checks.push_back({"Gross profit at or above minimum", p.gp, "usd",
                    okOr(p.gp >= s.figures().minGrossProfit * keep - 1),
                    "Job too small to be worth it. Raise to minimum or bundle more scope"});
  checks.push_back({"Add-on estimate", in.addon ? 1.0 : 0.0, "num", in.addon ? kInfo : kOK,
                    "INFO = add-on: overhead, base allowance and minimums are carried by the main estimate"});
  checks.push_back({"Gross profit per crew-day at target", b.gpPerDay, "usd",
                    okOr(b.gpPerDay >= s.figures().gpPerCrewDay),
                    "Low-earning days. Check production rates or raise price"});

  // No usable wall area, whether zero or not a number, is a CHECK before labor-only is considered;
  // on a labor-only job the price per sf is only INFO.
  const char* perWall = !(in.wallSf > 0) ? kCheck
                        : in.laborOnly   ? kInfo
                                         : okOr(b.pricePerWallSf >= s.figures().wallSfFloor);
  checks.push_back({"Price per wall sf above floor", b.pricePerWallSf, "usd2", perWall,
                    "Unusually cheap per sf. Check quantities and multipliers"});

  const double perHome = div(p.price, in.living);
  // With a range of 3 to 8: 12,000 over 2,000 sf of home is 6 per sf and OK; 20,000 is 10 and only
  // INFO; 4,000 is 2 and a CHECK, or INFO on an add-on.
  const char* home = !(in.living > 0) || in.laborOnly ? kInfo
                     : perHome > high                 ? kInfo
                     : perHome < low                  ? (in.addon ? kInfo : kCheck)
                                                      : kOK;
  checks.push_back(
      {"Price per sf of home vs. " + market + " range", perHome, "usd2", home,
       market + " runs " + Format::moneyCents(low) + "-" + Format::moneyCents(high) +
           " per sf of home. CHECK = below the local range; INFO = above it (fine for hillside / "
           "complex homes) or living area unknown"});

  checks.push_back({"Wall sf measured on site", in.wallSf, "num", okOr(in.measuredOnSite, kInfo),
                    "INFO = still using the listing estimate. Fine for a ballpark; measure before the final "
                    "proposal"});
  if (in.fromSides) checks.push_back(sidesCheck(in));
  // Only a known year before 1978 with no lead-safe quantity is a CHECK; an unknown year, read as
  // 0, passes.
  checks.push_back({"Lead-safe line on pre-1978 home", in.yearN, "year",
                    okOr(!(in.yearN > 0 && in.yearN < 1978 && in.rrpQty == 0)),
                    "Turn on the lead-safe (RRP) setup in Prep & repairs"});

  // The factor must exceed 1 by more than 0.0001 to count; a factor of 1.05 shows as 5%.
  if (in.crewOT.factor > 1.0001) {
    checks.push_back({"Overtime in the labor cost", in.crewOT.factor - 1, "pct", kInfo,
                      numberText(ROUND(in.crewOT.ot + in.crewOT.dbl, 1)) +
                          " overtime hours a week per painter are priced at overtime pay. Shorter days or a "
                          "bigger crew avoid it"});
  }
  return checks;
}

}  // namespace qv::Engine
