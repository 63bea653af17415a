/*
 * Tests the pricing entry points: the labor-only and one-price choices, the estimate's flags,
 * which options are shown and sold, and when a job counts as having input. It also covers the card
 * price, the general-contractor view without a deposit, and sales tax.
 */
#include <gtest/gtest.h>

#include "pricing/price.h"
#include "pricing/price_test_jobs.h"
#include "pricing/summary_bar.h"

namespace qv::Price {
namespace {

using testing::house;
using testing::kEnv;

// Settings holding only the pricing group, so every other value reads as its default.
Json pricingSetting(bool laborOnly, bool onePrice) {
  return {{"pricing", {{"laborOnly", laborOnly}, {"onePrice", onePrice}}}};
}

TEST(PriceChoices, LaborOnlyFollowsTheJobThenTheSetting) {
  // Blank or null answers follow the setting, while "Y" and "N" override it. A simple (line-item)
  // trade is not labor-only even with "Y".
  const struct {
    Json answer;
    bool setting;
    const char* trade;
    bool expected;
  } cases[] = {{"", true, "exterior", true},   {"", false, "exterior", false}, {"N", true, "exterior", false},
               {"Y", false, "exterior", true}, {nullptr, true, "paint", true}, {"Y", true, "simple", false}};
  for (const auto& c : cases) {
    const Json job = {{"trade", c.trade}, {"laborOnly", c.answer}};
    EXPECT_EQ(laborOnly(job, pricingSetting(c.setting, false)), c.expected) << c.answer << c.trade;
  }
}

TEST(PriceChoices, OnePriceForAGeneralContractorWhateverTheAnswer) {
  const Json gc = {{"propStyle", "gc"}};
  // A gc style on either the job or its project gives one price even against an "N" answer and a
  // false setting.
  const struct {
    Json answer;
    bool setting;
    Json job, project;
    bool expected;
  } cases[] = {{"", true, Json::object(), nullptr, true},   {"N", true, Json::object(), nullptr, false},
               {"Y", false, Json::object(), nullptr, true}, {"N", false, gc, nullptr, true},
               {"N", false, Json::object(), gc, true},      {"", false, Json::object(), nullptr, false}};
  for (const auto& c : cases) {
    Json job = c.job;
    job["oneprice"] = c.answer;
    EXPECT_EQ(onePrice(job, pricingSetting(false, c.setting), c.project), c.expected) << job << c.project;
  }
  // A line-item job stays off one price even when it answers "Y".
  EXPECT_FALSE(onePrice({{"trade", "simple"}, {"oneprice", "Y"}}, Json::object(), nullptr));
}

TEST(PriceEstimate, LaborOnlyFromTheSettingUnlessTheJobSaysNo) {
  const Json settings = pricingSetting(true, false);
  const Json byDefault = estimate(house(), settings, kEnv);
  EXPECT_EQ(byDefault["laborOnly"], true);
  // Labor-only leaves the coat total at 0; the "N" answer brings it back above 0.
  EXPECT_EQ(byDefault["tot"]["coat"], 0);
  const Json no = estimate(house({{"laborOnly", "N"}}), settings, kEnv);
  EXPECT_EQ(no["laborOnly"], false);
  EXPECT_GT(no["tot"]["coat"].get<double>(), 0);
}

TEST(PriceEstimate, OnePriceShowsTheBetterOptionAsPrice) {
  // One price shows a single option named Price carrying the second (Better) option's price;
  // without it all three show.
  const Json est = estimate(house({{"oneprice", "Y"}}), Json::object(), kEnv);
  EXPECT_EQ(est["single"], true);
  const Json shown = optionsShown(est);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]["name"], "Price");
  EXPECT_EQ(shown[0]["price"], est["options"][1]["price"]);
  EXPECT_EQ(optionsShown(estimate(house(), Json::object(), kEnv)).size(), 3u);
}

TEST(PriceEstimate, SoldOptionByNameElseTheSecond) {
  const Json est = estimate(house(), Json::object(), kEnv);
  EXPECT_EQ(soldOption({{"sold", {{"option", "Best"}}}}, est)["name"], "Best");
  // A sold name not among the options falls back to the second option, as does a job with no sold
  // record.
  EXPECT_EQ(soldOption({{"sold", {{"option", "Gone"}}}}, est)["name"], "Better");
  EXPECT_EQ(soldOption(Json::object(), est)["name"], "Better");
}

TEST(PriceEstimate, HasInputByTrade) {
  const Json priced = estimate(house(), Json::object(), kEnv);
  EXPECT_TRUE(hasInput(house(), priced));
  // A house with an empty listing is expected to price with no input, so its card price is 0.
  const Json empty = house({{"listing", Json::object()}});
  EXPECT_FALSE(hasInput(empty, estimate(empty, Json::object(), kEnv)));
  // Trades whose engines are not in yet are never priced; a room trade is
  // priced once it has work.
  const Json tile = {{"trade", "tile"}};
  // Tile has no engine here and paint has no rooms, so neither counts as having input.
  EXPECT_FALSE(hasInput(tile, estimate(tile, Json::object(), kEnv)));
  const Json paint = {{"trade", "paint"}};
  EXPECT_FALSE(hasInput(paint, estimate(paint, Json::object(), kEnv)));
  EXPECT_EQ(cardPrice(empty, Json::object(), kEnv), 0);
  // The card follows the sold option: Best is the third option's price.
  EXPECT_EQ(cardPrice(house({{"sold", {{"option", "Best"}}}}), Json::object(), kEnv),
            priced["options"][2]["price"].get<double>());
}

TEST(PriceEstimate, GeneralContractorJobHasNoDeposit) {
  const Json project = {{"propStyle", "gc"}};
  // The gc project reaches the estimate through env, making it one price.
  const Json env = {{"today", "2026-11-13"}, {"project", project}};
  const Json job = house({{"projectId", "p1"}});
  const Json est = estimate(job, Json::object(), env);
  EXPECT_EQ(est["single"], true);
  const Json view = step(job, Json::object(), env);
  ASSERT_EQ(view["options"]["cards"].size(), 1u);
  // The single card, and the summary bar with the project, carry no deposit, while the same
  // estimate without the project does.
  for (const Json& r : view["options"]["cards"][0]["rows"]) EXPECT_NE(r["label"], "Deposit");
  EXPECT_FALSE(Shell::summaryBar(job, est, project).contains("deposit"));
  EXPECT_TRUE(Shell::summaryBar(job, est, nullptr).contains("deposit"));
  EXPECT_EQ(Shell::summaryBar(job, est, project)["label"], "Price");
}

TEST(PriceTax, OnTheRightBaseInCentsAndKeptWhenLocked) {
  // The expectations fit a materials base of coat + other for exterior (1,250 × 0.08 = 100) and
  // other + product for paint (650 × 0.08 = 52). They also fit the whole price for "all" (5,000 ×
  // 0.0825 = 412.5), and an empty trade as exterior with 1,250 × 0.08333 = 104.1625 kept as
  // 104.16.
  const Json option = {{"price", 5000}, {"coat", 1000}, {"other", 250}, {"product", 400}};
  const auto taxed = [](Json mode, Json rate) { return Json{{"tax", {{"mode", mode}, {"rate", rate}}}}; };
  const struct {
    Json settings;
    const char* trade;
    double expected;
  } cases[] = {{taxed("materials", 0.08), "exterior", 100},
               {taxed("materials", 0.08), "paint", 52},
               {taxed("all", 0.0825), "exterior", 412.5},
               {taxed("materials", 0.08333), "", 104.16},
               {taxed("none", 0.08), "exterior", 0},
               {taxed("all", 0), "exterior", 0},
               {Json::object(), "exterior", 0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(taxOf(option, c.trade, c.settings), c.expected) << c.settings;
  Json locked = option;
  // A taxLock on the option is returned as it is, whatever the mode and rate.
  locked["taxLock"] = 100;
  EXPECT_EQ(taxOf(locked, "exterior", taxed("all", 0.5)), 100);
}

}  // namespace
}  // namespace qv::Price
