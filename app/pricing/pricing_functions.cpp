#include "foundation/function_table.h"
#include "pricing/crew_rates.h"
#include "pricing/exterior_estimate.h"
#include "pricing/exterior_screen.h"
#include "pricing/listing_reader.h"
#include "pricing/overtime_factor.h"
#include "pricing/property_lookup.h"
#include "pricing/spreadsheet.h"

namespace qv {

void addPricingFunctions(FunctionTable& t) {
  t.add(
      "Engine.ROUND", +[](const Json& x, const Json& d) { return Engine::ROUND(N(x), N(d)); });
  t.add(
      "Engine.ROUNDUP", +[](const Json& x, const Json& d) { return Engine::ROUNDUP(N(x), N(d)); });
  t.add(
      "Engine.estimate",
      +[](const Json& job, const Json& settings) { return Engine::estimate(job, settings); });
  t.add(
      "Engine.lookup", +[](const Json& job, const Json& settings) { return Engine::lookup(job, settings); });
  t.add(
      "Engine.crewRates", +[](const Json& settings) { return Engine::crewRates(settings); });
  t.add(
      "Engine.inHouseOT", +[](const Json& settings) { return Engine::inHouseOT(settings); });
  t.add("Engine.parseListing", Engine::parseListing);
  t.add("Engine.substrateFromText", Engine::substrateFromText);
  t.add("Engine.storiesLabel", Engine::storiesLabel);
  t.add("Engine.screenTexts", Engine::screenTexts);
  t.add("Engine.screenState", Engine::screenState);
  t.add("Engine.readListing", Engine::readListing);
  t.add("Engine.screenChoices", Engine::screenChoices);
  t.add("Trades.overtimeFactor", Trades::overtimeFactorOf);
}

}  // namespace qv
