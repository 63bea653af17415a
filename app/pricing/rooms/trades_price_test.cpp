/*
 * Prices one 12 by 12 by 8 bedroom through Price::estimate and the price step. It checks the
 * option price, the summary bar's deposit and readiness, and the one-price flag. It also checks
 * the schedule and breakdown rows, and how a custom rate-book line shows and then prices once it
 * has a rate.
 */
#include <gtest/gtest.h>

#include "pricing/price.h"
#include "pricing/rooms/paint_test_rooms.h"
#include "pricing/rooms/trades.h"
#include "pricing/summary_bar.h"
#include "records/settings.h"

// An interior painting job through the one entry point every screen uses.
namespace qv::Trades {
namespace {

// A fixed date and no project, so every run prices the same day.
const Json kEnv = {{"today", "2026-11-13"}, {"project", nullptr}};

Json bedroomJob() {
  return {{"id", "j1"},
          {"trade", "paint"},
          {"status", "Estimate"},
          {"sold", {{"option", "Better"}}},
          {"rooms", {paintedRoom("Bedroom", 12, 12, 8, {{"doors", 1}, {"wins", 2}})}}};
}

// The first row with the given name, or null when there is none.
Json rowNamed(const Json& rows, const std::string& name) {
  for (const Json& r : rows) {
    if (r["name"] == name) return r;
  }
  return nullptr;
}

TEST(TradesPrice, RoomTradesPriceThroughTheEntryPoint) {
  const Json settings = Records::settingsFrom(Json::object());
  const Json est = Price::estimate(bedroomJob(), settings, kEnv);
  EXPECT_EQ(est["trade"], "paint");
  EXPECT_EQ(est["options"][1]["price"], 2050);
  EXPECT_FALSE(est["single"]);
  EXPECT_TRUE(Price::hasInput(bedroomJob(), est));
  EXPECT_EQ(Price::cardPrice(bedroomJob(), settings, kEnv), 2050);

  const Json bar = Shell::summaryBar(bedroomJob(), est, nullptr);
  EXPECT_EQ(bar["price"], 2050);
  EXPECT_EQ(bar["deposit"], 650);
  EXPECT_EQ(bar["ready"], "Ready to send");

  Json oneJob = bedroomJob();
  oneJob["oneprice"] = "Y";
  // Setting oneprice to "Y" turns the estimate into a single price.
  EXPECT_TRUE(Price::estimate(oneJob, settings, kEnv)["single"]);
  // A job with nothing to paint is not priced yet.
  EXPECT_FALSE(Price::hasInput({{"trade", "paint"}}, Price::estimate({{"trade", "paint"}}, settings, kEnv)));
}

TEST(TradesPrice, PriceStepShowsRoomTradeSections) {
  const Json settings = Records::settingsFrom(Json::object());
  Json job = bedroomJob();
  const Json step = Price::step(job, settings, kEnv);
  ASSERT_TRUE(step["priced"]);
  EXPECT_EQ(step["schedule"]["rows"][0]["label"], "Labor hours");
  EXPECT_EQ(step["schedule"]["rows"][0]["value"], "6.3");
  EXPECT_EQ(step["schedule"]["rows"][1]["label"], "Crew working days (2 people)");
  EXPECT_EQ(step["schedule"]["rows"][2], Json({{"label", "Working days to book"}, {"value", "1"}}));
  EXPECT_EQ(step["breakdown"]["rows"][1], Json({{"label", "Product material"}, {"value", "$212"}}));
  EXPECT_EQ(step["breakdown"]["rows"][3]["label"], "Equipment & consumables");
  EXPECT_EQ(step["options"]["cards"].size(), 3u);

  const Json custom = rowNamed(step["lines"]["rows"], "Custom item 1 (rename)");
  // The row key is item 16's index as text, the same key the overrides use below.
  EXPECT_EQ(custom["key"], "16");
  EXPECT_EQ(custom["placeholder"], "0.00");
  EXPECT_EQ(custom["value"], "");

  // A quantity typed on the custom line prices it, once it has a rate.
  Json rated = settings;
  // With h set to 2 on item 16, the 1.5 typed below comes to 3 hours.
  rated["trades"]["paint"]["items"][16]["h"] = 2;
  job["overrides"] = {{"16", "1.5"}};
  const Json typed = rowNamed(Price::step(job, rated, kEnv)["lines"]["rows"], "Custom item 1 (rename)");
  EXPECT_EQ(typed["value"], "1.5");
  EXPECT_EQ(typed["hours"], "3");
  // The placeholder then follows the typed quantity, shown with two decimals.
  EXPECT_EQ(typed["placeholder"], "1.50");
}

}  // namespace
}  // namespace qv::Trades
