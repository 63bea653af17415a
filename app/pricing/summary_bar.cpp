/*
 * Builds the JSON a job's summary bar is drawn from. While Price::hasInput finds nothing to price,
 * the bar is unpriced and names what the trade needs and the trade's first measuring step.
 * Otherwise summaryBar shows the middle option's price and deposit, the total hours and the open
 * checks. lineItemBar shows the line total and tax, and then either the account's money or the
 * deposit asked.
 */
#include "pricing/summary_bar.h"

#include <string>

#include "foundation/format.h"
#include "foundation/record_field.h"
#include "pricing/price.h"
#include "records/trades/steps.h"

namespace qv::Shell {

// Matched on the exact trade key; any other key, an empty one included, gets the wording for
// rooms.
std::string whatToEnter(const std::string& trade) {
  if (trade == "simple") return "a line with a price";
  if (trade == "exterior") return "the home's size (or paste the listing)";
  if (trade == "rough") return "areas and the work in them (walls, framing, demo, concrete…)";
  if (trade == "quick") return "tasks with how many of each";
  if (trade == "finish") return "rooms and the work in them (trim, doors, cabinets…)";
  if (trade == "ceil") return "ceiling areas with their sizes";
  if (trade == "ctop") return "a countertop run, sill or other top with its size";
  if (trade == "eifs") return "an EIFS wall with its size (or a repair's sf)";
  if (trade == "insul") return "an insulation area, air sealing, firestopping or sound row";
  if (trade == "epoxy") return "floor areas with their sizes";
  if (trade == "win") return "windows or doors with their sizes";
  return "rooms with their sizes";
}

namespace {

// A key that is missing or not a number reads as 0, so an absent price, deposit or hours shows as
// zero.
double num(const Json& o, const char* key) {
  const Json& v = field(o, key);
  return v.is_number() ? v.get<double>() : 0;
}

}  // namespace

// What the summary bar of a job shows, from the job and its estimate.
Json summaryBar(const Json& job, const Json& est, const Json& project) {
  // A job with no trade text is treated as exterior, both for the wording and for the first step.
  const std::string trade = fieldText(job, "trade").empty() ? "exterior" : fieldText(job, "trade");
  if (!Price::hasInput(job, est)) {
    return {{"priced", false},
            {"text", "Prices show up once you enter " + whatToEnter(trade) + "."},
            {"link", "Not priced yet"},
            {"step", firstMeasureStep(trade)}};
  }
  const Json& options = est["options"];
  // With two or more options the second one is shown, e.g. three options give index 1, labelled
  // Better unless the estimate is single; a lone option is shown as Price.
  const Json& middle = options.size() > 1 ? options[1] : options[0];
  int checks = 0;
  // Each check whose status is exactly CHECK adds one, so two such checks read "2 to check"
  // instead of "Ready to send".
  for (const Json& c : listOf(field(est, "checks"))) checks += fieldText(c, "status") == "CHECK";
  Json out = {{"priced", true},
              {"label", truthy(field(est, "single")) || options.size() < 2 ? "Price" : "Better"},
              {"price", num(middle, "price")},
              {"hours", num(field(est, "tot"), "hrs")},
              {"checks", checks},
              {"ready", checks == 0 ? "Ready to send" : std::to_string(checks) + " to check"}};
  if (!Price::forGc(job, project)) out["deposit"] = num(middle, "deposit");
  return out;
}

Json lineItemBar(const Json& job, const Json& est, const Json& account) {
  // The project is passed as null because the unpriced branch returns before it is read.
  if (!Price::hasInput(job, est)) return summaryBar(job, est, nullptr);
  Json figures = Json::array();
  const auto add = [&](const char* label, double amount) {
    figures.push_back({{"label", label}, {"value", Format::moneyCents(amount)}});
  };
  if (num(est, "tax") != 0) add("Tax", num(est, "tax"));
  Json out = {{"priced", true}, {"label", "Line items"}, {"price", num(est, "price")}};
  if (account.is_object()) {
    add("Invoiced", num(account, "invoiced"));
    add("Paid", num(account, "paid"));
    add("Balance", num(account, "balance"));
  } else if (!truthy(field(job, "quickInvoice"))) {
    // The estimate is still to be sent: its deposit is what is asked first.
    if (num(est, "deposit") > 0) add("Deposit", num(est, "deposit"));
    out["ready"] = "Ready to send";
  }
  out["figures"] = std::move(figures);
  out["checks"] = 0;
  return out;
}

}  // namespace qv::Shell
