/*
 * Gives the company's own crew its overtime and loaded hourly rate from the settings' figures.
 * Crew rates can be answered as a whole table or for one crew at a time; both paths share
 * inHouseRate, so they agree on the in-house crew.
 */
#include "pricing/exterior/crew_rates.h"

#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "records/trades/exterior_defaults.h"

namespace qv::Engine {

Trades::Overtime inHouseOT(const ExteriorSettings& s) {
  return Trades::overtimeFactor(s.overtimeRule(), s.figures().hoursPerDay,
                                field(field(s.settings(), "sched"), "week"));
}

Json inHouseOT(const Json& settings) {
  return Trades::overtimeJson(inHouseOT(ExteriorSettings(settings)));
}

namespace {

double inHouseRate(const ExteriorSettings& s, const Trades::Overtime& inHouse) {
  return s.figures().employeeWage * inHouse.factor * (1 + s.figures().payrollBurden) +
         s.figures().employeeFringe;
}

}  // namespace

Json crewRates(const ExteriorSettings& s, const Trades::Overtime& inHouse) {
  Json rates = s.subCrewRates();
  rates[kInHouseCrew] = inHouseRate(s, inHouse);
  return rates;
}

std::optional<double> rateOfCrew(const ExteriorSettings& s, const Trades::Overtime& inHouse,
                                 std::string_view crew) {
  // The in-house rate is always computed, never looked up, so a saved entry under that name
  // changes neither this answer nor the table.
  if (crew == kInHouseCrew) return inHouseRate(s, inHouse);
  const Json& saved = field(field(s.settings(), "labor"), "crewRates");
  if (saved.is_object()) {
    const auto it = saved.find(crew);
    // A saved entry wins over the defaults whatever it holds, read as N reads it.
    if (it != saved.end()) return N(*it);
  }
  const Json& rate = field(field(field(defaultSettingsGroups(), "labor"), "crewRates"), crew);
  // A crew in neither the saved nor the default rates has no rate; the estimate then falls back to
  // the primary crew.
  if (rate.is_null()) return std::nullopt;
  return N(rate);
}

Json crewRates(const Json& settings) {
  const ExteriorSettings s(settings);
  return crewRates(s, inHouseOT(s));
}

}  // namespace qv::Engine
