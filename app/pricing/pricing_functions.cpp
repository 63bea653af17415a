/*
 * Registers the pricing engine's functions in a FunctionTable under dotted names, so callers can
 * reach them by name. Most entries pass the function directly. An explicit signature picks one
 * form of an overloaded name, and lambdas adapt arguments or supply defaults.
 */
#include "foundation/function_table.h"
#include "foundation/spreadsheet.h"
#include "pricing/exterior/crew_rates.h"
#include "pricing/exterior/exterior_estimate.h"
#include "pricing/exterior/exterior_screen.h"
#include "pricing/exterior/listing_reader.h"
#include "pricing/exterior/property_lookup.h"
#include "pricing/overtime_factor.h"
#include "pricing/price.h"

namespace qv {

void addPricingFunctions(FunctionTable& t) {
  t.add("Engine.ROUND", Engine::ROUND);
  t.add("Engine.ROUNDUP", Engine::ROUNDUP);
  t.add("Engine.estimate", Engine::estimateText);
  // The explicit signature names which form of lookup the table stores.
  t.add<Json(const Json&, const Json&)>("Engine.lookup", Engine::lookup);
  t.add<Json(const Json&)>("Engine.crewRates", Engine::crewRates);
  t.add<Json(const Json&)>("Engine.inHouseOT", Engine::inHouseOT);
  t.add("Engine.parseListing", Engine::parseListing);
  t.add("Engine.substrateFromText", Engine::substrateFromText);
  t.add("Engine.storiesLabel", Engine::storiesLabel);
  t.add("Engine.screenTexts", Engine::screenTexts);
  t.add("Engine.screenState", Engine::screenState);
  t.add("Engine.readListing", Engine::readListing);
  t.add("Engine.screenChoices", Engine::screenChoices);
  t.add("Trades.overtimeFactor", Trades::overtimeFactorOf);
  // A missing option means the Better one, the second; 0 is the first.
  t.add(
      "Trades.rowPrices", +[](const Json& est, const Json& oi) {
        // The unary + turns the captureless lambda into a plain function pointer for add. A null
        // option index becomes 1, while 0 still means the first option.
        return Trades::rowPrices(est, oi.is_null() ? 1 : wholeArg(oi));
      });

  t.add("Price.estimate", Price::estimate);
  t.add("Price.laborOnly", Price::laborOnly);
  t.add("Price.onePrice", Price::onePrice);
  t.add("Price.optionsShown", Price::optionsShown);
  t.add("Price.soldOption", Price::soldOption);
  t.add("Price.hasInput", Price::hasInput);
  t.add("Price.cardPrice", Price::cardPrice);
  t.add("Price.taxOf", Price::taxOf);
  t.add("Price.discountRefusal", Price::discountRefusal);
  // These take a pricer a test may replace; the table's callers price
  // through the entry point, their default.
  t.add(
      "Price.lockSold", +[](const Json& job, const Json& settings, const Json& env, const Json& signedLock) {
        // Calling through the lambda lets lockSold take its default pricer, which a bare function
        // pointer could not supply.
        return Price::lockSold(job, settings, env, signedLock);
      });
  t.add(
      "Price.setStatus", +[](const Json& job, const Json& status, const Json& settings, const Json& env) {
        return Price::setStatus(job, status, settings, env);
      });
  t.add("Price.useTodaysPrice", Price::useTodaysPrice);
  t.add("Price.lockAtStart", Price::lockAtStart);
  t.add("Price.step", Price::step);
  // sentNote also has a StepContext form, so the three-Json signature is named to pick this one.
  t.add<Json(const Json&, const Json&, const Json&)>("Price.sentNote", Price::sentNote);
  t.add("Price.stepState", Price::stepState);
}

}  // namespace qv
