/*
 * Checks that every numeric field the Settings tabs describe refuses a blank or out-of-bounds
 * value through both check and set. It also checks that an in-bounds value is stored as a number.
 * numericFields gathers the fields, inside picks an accepted value for each, and a second test
 * pins the exact refusal sentence for chosen paths.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/record_field.h"
#include "foundation/refusal.h"
#include "records/settings.h"
#include "shell/settings/setting_paths.h"
#include "shell/settings/settings_form.h"

// Every numeric field keeps to its bounds through both doors, check and
// set, and what it stores is a number.
namespace qv::SettingsForm {
namespace {

// Takes fields of kind num, money, pct or perDay from the general, exterior and paint tabs. Both a
// group's plain fields and its table row cells are included. A table cell that is not an object,
// such as the null describeGroup writes for an empty slot, is skipped.
std::vector<Json> numericFields(const Json& settings) {
  std::vector<Json> out;
  const auto add = [&](const Json& f) {
    const std::string kind = fieldText(f, "kind");
    if (kind == "num" || kind == "money" || kind == "pct" || kind == "perDay") out.push_back(f);
  };
  for (const char* tab : {"general", "exterior", "paint"}) {
    for (const Json& g : describe(settings, tab)["groups"]) {
      for (const Json& f : listOf(field(g, "fields"))) add(f);
      for (const Json& r : listOf(field(g, "rows"))) {
        for (const Json& f : listOf(field(r, "fields"))) {
          if (f.is_object()) add(f);
        }
      }
    }
  }
  return out;
}

// True only when set throws a Refusal. Any other exception propagates and fails the test.
bool refusedBySet(const Json& settings, const std::string& path, const Json& value) {
  try {
    set(settings, path, value);
  } catch (const Refusal&) {
    return true;
  }
  return false;
}

// A value inside the bounds, away from the starting one.
double inside(const Json& f) {
  // The walk-away margins return 0.1 because a larger value could exceed the target margin and be
  // refused.
  const std::string path = fieldText(f, "path");
  // A walk-away margin sits under its target.
  if (path.ends_with(".walk") || path.ends_with("walkAwayMargin")) return 0.1;
  const Json& lo = f["min"];
  const Json& hi = f["max"];
  // With no bounds the value is 3, and with only a minimum it is two above it. With both bounds it
  // is a quarter of the way up: min 0 and max 1 give 0.25.
  double v = lo.is_number() ? lo.get<double>() + 2 : 3;
  if (hi.is_number()) v = lo.get<double>() + (hi.get<double>() - lo.get<double>()) / 4;
  return v;
}

TEST(SettingsFields, EveryNumberOutsideItsBoundsOrBlankIsRefusedAndOneInsideIsStoredAsANumber) {
  const Json settings = Records::settingsFrom(Json::object());
  const std::vector<Json> fields = numericFields(settings);
  // Keeps the loop from passing with little checked if numericFields finds few fields.
  ASSERT_GT(fields.size(), 200u);
  for (const Json& f : fields) {
    const std::string path = fieldText(f, "path");
    SCOPED_TRACE(path);
    // A blank string is always tried. One below the minimum and one above the maximum are added
    // only where those bounds exist.
    std::vector<Json> outside = {""};
    if (f["min"].is_number()) outside.push_back(f["min"].get<double>() - 1);
    if (f["max"].is_number()) outside.push_back(f["max"].get<double>() + 1);
    for (const Json& v : outside) {
      EXPECT_NE(check(settings, path, v), "") << v;
      EXPECT_TRUE(refusedBySet(settings, path, v)) << v;
    }
    const double v = inside(f);
    EXPECT_EQ(check(settings, path, v), "") << v;
    const Json out = set(settings, path, v);
    // A perDay field stores nothing at its own path. Cutting the six letters of "perDay" and
    // adding "h" turns trades.paint.items.0.perDay into trades.paint.items.0.h, which must hold a
    // positive number.
    if (fieldText(f, "kind") == "perDay") {
      const Json* hours = valueAt(out, path.substr(0, path.size() - 6) + "h");
      ASSERT_TRUE(hours && hours->is_number());
      EXPECT_GT(hours->get<double>(), 0);
    } else {
      const Json* stored = valueAt(out, path);
      ASSERT_TRUE(stored && stored->is_number());
      EXPECT_EQ(stored->get<double>(), v);
    }
  }
}

// Each case pairs a path and value with the exact sentence that check must return and set must
// throw.
TEST(SettingsFields, TheBoundsFollowWhatTheNumberMeans) {
  const Json s = Records::settingsFrom(Json::object());
  const struct {
    const char* path;
    Json value;
    const char* sentence;
  } cases[] = {
      {"labor.crewRates.Primary sub crew", -1, "A rate can't be negative."},
      {"profit.roundTo", 0, "That can't be 0: prices are divided by it."},
      {"trades.paint.paintAssump.lfPerGal", 0, "That can't be 0: prices are divided by it."},
      {"trades.paint.akf", 0, "That can't be 0: prices are divided by it."},
      {"costs.salesPct", 1, "Type a share below 100%: the price is divided by what is left."},
      {"costs.contingency", 1.5, "Type a share from 0 to 100%."},
      {"profit.targetMargin", 0.9, "Type a margin below 90%."},
      {"profit.walkAwayMargin", 0.36, "The walk-away margin can't be above the target margin."},
      {"trades.paint.walk", 0.4, "The walk-away margin can't be above the target margin."},
      {"labor.crewSize", 0, "Type a whole number, 1 or more."},
      {"labor.crewSize", 2.5, "Type a whole number."},
      {"labor.hoursPerDay", 25, "Type hours from 1 to 24."},
      {"tax.rate", 0.3, "Type a tax rate from 0 to 25%."},
      {"labor.ot.mult", 1, "Type a multiple above 1 and up to 5, such as 1.5."},
      {"tiers.2.matMult", 6, "Type a multiplier from 0 to 5."},
      {"factors.stories.2.1", -0.1, "Type a multiplier from 0 to 5."},
      {"trades.paint.items.0.perDay", 0, "Enter how many a worker does in a day, more than 0."},
      {"trades.paint.items.0.flags", "YYX", "Type Y or N for each flag, in order."},
      {"tax.mode", "some", "Pick one of the choices shown."},
      {"pricing.onePrice", "Y", "Pick yes or no."},
      {"company.name", 5, "Type text here."},
      {"proposal.depositPct", "lots", "Type a number."},
      {"rateBook.0.name", "Walls", "That setting can't be changed here."},
      {"labor.crewRates.Nobody", 40, "That setting can't be changed here."},
      {"version", 2, "That setting can't be changed here."},
      {"tradesOn.roof", true, "That trade is coming in a later version."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(check(s, c.path, c.value), c.sentence) << c.path;
    // set must throw. Reaching ADD_FAILURE means the refused value was stored.
    try {
      set(s, c.path, c.value);
      ADD_FAILURE() << c.path << " was stored";
    } catch (const Refusal& r) {
      EXPECT_STREQ(r.what(), c.sentence) << c.path;
    }
  }
  // Typed text that reads as a number is stored as the number.
  EXPECT_EQ(set(s, "proposal.validDays", "45")["proposal"]["validDays"], 45);
}

}  // namespace
}  // namespace qv::SettingsForm
