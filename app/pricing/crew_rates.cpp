/*
 * Figures the in-house painters' overtime from the settings, then builds the crew-rate table with
 * the in-house crew's loaded hourly rate added after the sub crews.
 */
#include "pricing/crew_rates.h"

#include "foundation/record_field.h"

namespace qv::Engine {

Trades::Overtime inHouseOT(const ExteriorSettings& s) {
  return Trades::overtimeFactor(s.overtimeRule(), s.value("labor", "hoursPerDay"),
                                field(field(s.settings(), "sched"), "week"));
}

Json inHouseOT(const Json& settings) {
  return Trades::overtimeJson(inHouseOT(ExteriorSettings(settings)));
}

Json crewRates(const ExteriorSettings& s, const Trades::Overtime& inHouse) {
  Json rates = s.subCrewRates();
  // With wage 30, factor 1.1, burden 0.2 and fringe 2, the rate is 30 × 1.1 × 1.2 + 2 = 41.6.
  rates[kInHouseCrew] =
      s.num("labor", "employeeWage") * inHouse.factor * (1 + s.num("labor", "payrollBurden")) +
      s.num("labor", "employeeFringe");
  return rates;
}

Json crewRates(const Json& settings) {
  const ExteriorSettings s(settings);
  return crewRates(s, inHouseOT(s));
}

}  // namespace qv::Engine
