/*
 * Tests the per-day figure both ways, from hours to display text and from a typed figure to stored
 * hours, along with the settings view's crew-cost line, using the paint trade's shipped rate book.
 */
#include <gtest/gtest.h>

#include "pricing/rooms/trades.h"

namespace qv::Trades {
namespace {

TEST(PerDay, ShownToOneDecimalOrWholeAboveAHundred) {
  EXPECT_EQ(perDayText(8, 0.0059, "sf"), "1356");  // 8 ÷ 0.0059 = 1,355.9
  EXPECT_EQ(perDayText(8, 0.591, "each"), "13.5");
  EXPECT_EQ(perDayText(8, 0.08, "each"), "100.0");  // exactly 100 keeps its decimal
  EXPECT_EQ(perDayText(8, 0, "sf"), "");
  // Units that offer no per-day figure give empty text whatever the hours.
  for (const char* unit : {"hr", "$", "job", "week"}) EXPECT_EQ(perDayText(8, 1, unit), "") << unit;
}

TEST(PerDay, TypingAPerDayFigureSetsTheHours) {
  const Json settings = {{"trades", {{"paint", {{"hpd", 10}}}}}};
  const Json out = setPerDay("paint", settings, 4, "16");
  EXPECT_EQ(out["trades"]["paint"]["items"][4]["h"], 0.625);  // 10 ÷ 16
  EXPECT_EQ(out["trades"]["paint"]["items"].size(), 27u);
  // With no saved settings, hpd falls back to 8, so 8 ÷ 3 is stored rounded to five places.
  EXPECT_EQ(setPerDay("paint", Json::object(), 0, 3)["trades"]["paint"]["items"][0]["h"], 2.66667);

  // A zero, negative, blank or non-numeric per-day figure returns an error object instead of
  // settings.
  for (const Json& bad : {Json(0), Json(-2), Json(""), Json("abc")}) {
    const Json refused = setPerDay("paint", settings, 4, bad);
    EXPECT_TRUE(refused.contains("error")) << bad;
  }
  // A line index past the book and an unknown trade key are refused as well.
  EXPECT_TRUE(setPerDay("paint", settings, 99, 3).contains("error"));
  EXPECT_TRUE(setPerDay("nope", settings, 1, 3).contains("error"));
}

TEST(SettingsView, CrewLineAndPerDayFigures) {
  const Json settings = {
      {"trades", {{"paint", {{"wages", {{"lead", 32}, {"helper", 20}, {"share", 0.25}}}}}}}};
  const Json v = settingsView("paint", settings);
  // (32 × 0.75 + 20 × 0.25) × 1.30 = 37.70
  EXPECT_EQ(v["crewLine"], "Crew cost per labor-hour = blended wage × (1 + burden) = $37.70");
  // Each item in the view pairs the line index with its per-day text.
  EXPECT_EQ(v["items"][4], Json({{"i", 4}, {"perDay", "13.5"}}));
  EXPECT_EQ(v["items"][9]["perDay"], "");  // the paint line has no hours
  EXPECT_EQ(v["flagNames"].size(), 5u);
}

}  // namespace
}  // namespace qv::Trades
