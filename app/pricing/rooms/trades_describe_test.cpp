/*
 * Checks three things: that describe gives the paint configuration as the screens read it, that
 * roomSpecs lists only the specialty inputs set on a room, and that the sample room job prices as
 * ready.
 */
#include <gtest/gtest.h>

#include "foundation/json_text.h"
#include "pricing/rooms/trades.h"

namespace qv::Trades {
namespace {

TEST(TradesDescribe, GivesTheScreensThePaintConfiguration) {
  const Json d = describe("paint");
  EXPECT_EQ(d["trade"], "Interior Painting");
  EXPECT_EQ(d["paintSchedule"], true);
  EXPECT_EQ(d["factors"][1]["options"][0], Json({{"name", "Vacant"}, {"lab", 0.9}, {"mat", 1}}));
  EXPECT_EQ(d["factors"][0]["question"], "Wall condition / prep");
  EXPECT_EQ(d["jobq"][0]["kind"], "pct");
  EXPECT_EQ(d["specSections"][0],
            Json({{"section", "Surface prep"}, {"inputs", {"wallpaper", "skim", "fprime", "caulk"}}}));
  EXPECT_EQ(d["items"].size(), 27u);
  EXPECT_EQ(d["items"][9],
            Json({{"i", 9}, {"name", "Paint (from Paint Schedule)"}, {"unit", "gal"}, {"perDay", true}}));
  EXPECT_EQ(d["newRoom"]["trimp"], "P4");
  EXPECT_TRUE(describe("nope").is_null());
  // Plain JSON all the way: it writes as text.
  EXPECT_FALSE(writeJson(d).empty());
}

TEST(TradesDescribe, RoomSpecsListTheSpecialtyItemsSet) {
  // Of these three fields only the wallpaper area is listed, and its text "120" comes back as the
  // number 120.
  const Json specs = roomSpecs("paint", {{"wallpaper", "120"}, {"doors", 3}, {"lift", 0}});
  ASSERT_EQ(specs.size(), 1u);
  EXPECT_EQ(specs[0]["label"], "Wallpaper removal (sf)");
  EXPECT_EQ(specs[0]["qty"], 120);
}

TEST(TradesDescribe, SampleRoomsFillTheRoomsStep) {
  const Json sample = sampleRoomJob("paint");
  EXPECT_GE(sample["rooms"].size(), 5u);
  // Ten paints, one for each of the ten paint cards the screen draws.
  EXPECT_EQ(sample["paints"].size(), 10u);
  const Json est = estimate(
      Json{{"trade", "paint"}, {"rooms", sample["rooms"]}, {"paints", sample["paints"]}}, Json::object());
  EXPECT_TRUE(est["hasWork"]);
  EXPECT_TRUE(est["ready"]);
}

}  // namespace
}  // namespace qv::Trades
