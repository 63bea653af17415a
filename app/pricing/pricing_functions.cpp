#include "foundation/function_table.h"
#include "foundation/record_field.h"
#include "pricing/exterior/crew_rates.h"
#include "pricing/exterior/exterior_estimate.h"
#include "pricing/exterior/exterior_screen.h"
#include "pricing/exterior/listing_reader.h"
#include "pricing/overtime_factor.h"
#include "pricing/price.h"
#include "pricing/exterior/property_lookup.h"
#include "foundation/spreadsheet.h"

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
  t.add(
      "Trades.rowPrices", +[](const Json& est, const Json& oi) {
        return Trades::rowPrices(est, oi.is_null() ? 1 : static_cast<int>(N(oi)));
      });

  t.add(
      "Price.estimate", +[](const Json& job, const Json& settings, const Json& env) {
        return Price::estimate(job, settings, env);
      });
  t.add(
      "Price.laborOnly",
      +[](const Json& job, const Json& settings) { return Price::laborOnly(job, settings); });
  t.add(
      "Price.onePrice", +[](const Json& job, const Json& settings, const Json& project) {
        return Price::onePrice(job, settings, project);
      });
  t.add(
      "Price.optionsShown", +[](const Json& est) { return Price::optionsShown(est); });
  t.add(
      "Price.soldOption", +[](const Json& job, const Json& est) { return Price::soldOption(job, est); });
  t.add(
      "Price.hasInput", +[](const Json& job, const Json& est) { return Price::hasInput(job, est); });
  t.add(
      "Price.cardPrice", +[](const Json& job, const Json& settings, const Json& env) {
        return Price::cardPrice(job, settings, env);
      });
  t.add(
      "Price.taxOf", +[](const Json& option, const Json& trade, const Json& settings) {
        return Price::taxOf(option, textOf(trade), settings);
      });
  t.add(
      "Price.lockSold", +[](const Json& job, const Json& settings, const Json& env, const Json& signedLock) {
        return Price::lockSold(job, settings, env, signedLock);
      });
  t.add(
      "Price.setStatus", +[](const Json& job, const Json& status, const Json& settings, const Json& env) {
        return Price::setStatus(job, status, settings, env);
      });
  t.add(
      "Price.useTodaysPrice", +[](const Json& job, const Json& settings, const Json& env) {
        return Price::useTodaysPrice(job, settings, env);
      });
  t.add(
      "Price.lockAtStart", +[](const Json& jobs, const Json& settings, const Json& env) {
        return Price::lockAtStart(jobs, settings, env);
      });
  t.add(
      "Price.step", +[](const Json& job, const Json& settings, const Json& env) {
        return Price::step(job, settings, env);
      });
  t.add(
      "Price.stepState", +[](const Json& job, const Json& settings, const Json& env) {
        return Price::stepState(job, settings, env);
      });
}

}  // namespace qv
