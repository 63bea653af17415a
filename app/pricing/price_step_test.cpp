/*
 * Tests the Price step on the sample house job from price_test_jobs. They cover the unpriced
 * prompt, the walk-away check under a deep discount, the one-price wording, chip defaults with
 * tax, and scope lines with overrides and custom lines. A final test checks that stepState equals
 * step plus a separately built summary bar.
 */
#include <gtest/gtest.h>

#include <string>

#include "pricing/price.h"
#include "pricing/price_test_jobs.h"
#include "pricing/summary_bar.h"

namespace qv::Price {
namespace {

using testing::house;
using testing::kEnv;

// Matches by prefix on "text" for check rows and on "name" for line rows. It returns null when no
// row matches, so callers assert before dereferencing.
const Json* rowNamed(const Json& rows, const std::string& start) {
  for (const Json& r : rows) {
    const std::string text = r.contains("text") ? r["text"] : r["name"];
    if (text.rfind(start, 0) == 0) return &r;
  }
  return nullptr;
}

TEST(PriceStep, BeforeInputOnlyTellsWhatToEnter) {
  // Replacing the listing with an empty object removes the house's size, and the test expects the
  // unpriced card.
  const Json v = step(house({{"listing", Json::object()}}), Json::object(), kEnv);
  EXPECT_EQ(v["priced"], false);
  EXPECT_EQ(v["title"], "Not priced yet");
  EXPECT_EQ(
      v["text"],
      "Enter the home's size (or paste the listing) and Quorvane prices Good, Better and Best for you. Until "
      "then, the only number it has is your minimum job price.");
  // For an exterior job the first measuring step is expected to be "measure", labelled "Measure".
  EXPECT_EQ(v["go"], Json({{"label", "Go to Measure →"}, {"step", "measure"}}));
}

TEST(PriceStep, ADeepDiscountFlagsTheWalkAway) {
  const auto walkAway = [](const Json& v) {
    return rowNamed(v["checks"]["rows"], "Price at or above walk-away");
  };
  const Json plain = step(house(), Json::object(), kEnv);
  ASSERT_NE(walkAway(plain), nullptr);
  EXPECT_EQ((*walkAway(plain))["status"], "OK");
  EXPECT_FALSE(walkAway(plain)->contains("fix"));

  // A 0.25 discount is expected to drop the price below walk-away. That turns the tag to REVIEW
  // FLAGS and gives the check a CHECK status with its fix.
  const Json cut = step(house({{"discount", 0.25}}), Json::object(), kEnv);
  EXPECT_EQ(cut["checks"]["tag"], "REVIEW FLAGS");
  EXPECT_EQ((*walkAway(cut))["status"], "CHECK");
  EXPECT_EQ((*walkAway(cut))["fix"], "You're below your walk-away. Remove discount or reduce scope");
  const std::string text = (*walkAway(cut))["text"];
  // rfind at position 0 tests "starts with", because the dollar amount after the prefix depends on
  // the estimate.
  EXPECT_EQ(text.rfind("Price at or above walk-away · $", 0), 0u) << text;
}

TEST(PriceStep, OnePriceWordingDependsOnWhoChoseIt) {
  // The job's own Y gives one card, never recommended, with the note for a choice made on this
  // job.
  const Json own = step(house({{"oneprice", "Y"}}), Json::object(), kEnv);
  EXPECT_EQ(own["options"]["title"], "Price");
  EXPECT_EQ(own["options"]["cards"].size(), 1u);
  EXPECT_EQ(own["options"]["cards"][0]["recommended"], false);
  EXPECT_EQ(
      own["options"]["note"],
      "One price. To offer Good, Better and Best on this job, pick it under How this job is priced above.");
  EXPECT_EQ(own["options"]["discount"]["label"], "Discount offered");
  EXPECT_EQ(own["breakdown"]["title"], "Cost breakdown");

  // A GC proposal style is expected to give one price without the job's own answer, so the note
  // points to Job questions.
  const Json gc = step(house({{"propStyle", "gc"}}), Json::object(), kEnv);
  EXPECT_EQ(gc["options"]["note"],
            "One price. To offer Good, Better and Best instead, answer Yes on Job questions.");

  const Json three = step(house(), Json::object(), kEnv);
  EXPECT_FALSE(three["options"].contains("note"));
  EXPECT_EQ(three["options"]["discount"]["label"], "Discount offered (all options)");
  EXPECT_EQ(three["breakdown"]["title"], "Cost breakdown (Better)");
}

TEST(PriceStep, ChipsDefaultsTaxAndLaborOnlyNote) {
  const Json settings = {{"pricing", {{"laborOnly", true}, {"onePrice", false}}},
                         {"tax", {{"mode", "all"}, {"rate", 0.05}, {"label", "GST"}}}};
  const Json v = step(house(), settings, kEnv);
  const Json& materials = v["choices"]["groups"][0];
  // The house has no laborOnly answer, so the value is "" and the default chip follows the
  // setting's laborOnly true.
  EXPECT_EQ(materials["value"], "");
  EXPECT_EQ(materials["chips"][2]["label"], "Default: Labor only: customer buys materials");
  EXPECT_EQ(v["choices"]["groups"][1]["chips"][2]["label"], "Default: Good / Better / Best");
  EXPECT_TRUE(v["choices"].contains("laborNote"));
  // Three cards are expected because onePrice is false. Card 1 lists its tax rows before Deposit.
  const Json& rows = v["options"]["cards"][1]["rows"];
  EXPECT_EQ(rows[0]["label"], "GST");
  EXPECT_EQ(rows[1]["label"], "Total with tax");
  EXPECT_EQ(rows[2]["label"], "Deposit");
  // The job's own N overrides the labor-only default, so no laborNote is shown.
  EXPECT_FALSE(step(house({{"laborOnly", "N"}}), settings, kEnv)["choices"].contains("laborNote"));
}

TEST(PriceStep, ScopeLinesShowWorkOverridesAndCustomLines) {
  const Json v = step(house({{"overrides", {{"shut", 4}}}}), Json::object(), kEnv);
  const Json& rows = v["lines"]["rows"];
  const Json* walls = rowNamed(rows, "Body walls");
  ASSERT_NE(walls, nullptr);
  EXPECT_EQ((*walls)["value"], "");
  EXPECT_NE((*walls)["placeholder"], "0.00");
  bool shutters = false, custom = false, emptyLine = false;
  for (const Json& r : rows) {
    shutters = shutters || (r["key"] == "shut" && r["value"] == 4);
    custom = custom || r["key"] == "cust0";
    // The zero-quantity "deck" line must be hidden, while "cust0" shows because it is a custom
    // line.
    emptyLine = emptyLine || r["key"] == "deck";
  }
  EXPECT_TRUE(shutters);
  EXPECT_TRUE(custom);
  EXPECT_FALSE(emptyLine);
}

// A keystroke on the step redraws the step and the summary bar from one
// estimate; both read as they do on their own.
TEST(PriceStep, StepStateIsTheStepAndTheBarOfOneEstimate) {
  // The three jobs are a discounted house, an unpriced house and a paint room job, with tax on
  // materials at 0.08.
  const Json settings = {{"tax", {{"mode", "materials"}, {"rate", 0.08}}}};
  for (const Json& job :
       {house({{"discount", 0.1}}), house({{"listing", Json::object()}}),
        Json({{"trade", "paint"}, {"rooms", {{{"L", 12}, {"W", 10}, {"H", 8}, {"wallp", "P1"}}}}})}) {
    const Json s = stepState(job, settings, kEnv);
    EXPECT_EQ(s["step"], step(job, settings, kEnv));
    // The bar is rebuilt with a null project because kEnv's project is null.
    EXPECT_EQ(s["bar"], Shell::summaryBar(job, estimate(job, settings, kEnv), nullptr));
  }
}

}  // namespace
}  // namespace qv::Price
