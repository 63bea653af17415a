/*
 * Tests what the paint trade's screen state shows: room cards with their size line, one card per
 * paint slot with gallons, cost, use and price tag, the totals line and the placeholders for
 * unfilled fields. The second half of the first test types the same job as a takeoff, where paint
 * use is counted against takeoff lines and the screen carries the takeoff's shares. The second
 * test covers a job whose paints price at $0: the sample offer shows while no room has a size, and
 * a sized room tags its paint NO PRICE.
 */
#include <gtest/gtest.h>

#include "pricing/rooms/paint_test_rooms.h"
#include "pricing/rooms/takeoff.h"
#include "pricing/rooms/trades.h"

namespace qv::Trades {
namespace {

const Json kEnv = {{"today", "2026-11-13"}, {"project", nullptr}};

TEST(TradesScreen, RoomCardsPaintCardsAndPlaceholders) {
  // Two rooms: a 12 × 12 × 8 bedroom with doors, windows, wallpaper and caulk, and an unnamed 5 ×
  // 7 room painted only on the ceiling with P6. Only P1 has a job price of 45 and only P6 a color;
  // the other slots are left empty.
  const Json job = {
      {"trade", "paint"},
      {"rooms",
       {paintedRoom("Bedroom", 12, 12, 8, {{"doors", 1}, {"wins", 2}, {"wallpaper", 40}, {"caulk", "12"}}),
        {{"name", ""}, {"L", 5}, {"W", 7}, {"ceilp", "P6"}}}},
      {"paints", {{{"price", 45}}, {}, {}, {}, {}, {{"color", "Night sky"}}, {}}}};
  const Json s = screenState(job, Json::object(), kEnv);
  EXPECT_EQ(s["est"]["trade"], "paint");
  EXPECT_EQ(s["bar"]["priced"], true);
  // The floor figure is 12 × 12 = 144.
  EXPECT_EQ(s["rooms"][0]["card"], "144 sf floor · 333 sf walls");
  EXPECT_EQ(s["rooms"][0]["specCount"], 2);
  EXPECT_EQ(s["rooms"][0]["shown"].size(), 17u);
  EXPECT_FALSE(s["sampleOffered"]);

  const Json& cards = s["paints"]["cards"];
  // There are ten cards although the job lists only seven paint entries.
  ASSERT_EQ(cards.size(), 10u);
  EXPECT_EQ(cards[0],
            Json({{"id", "P1"},
                  {"open", true},
                  {"gal", "2 gal"},
                  {"cost", "$90"},
                  {"use", "walls"},
                  {"tag", ""},
                  {"priceHint", "Blank uses your default of $55/gal (Settings → Interior paint)."}}));
  EXPECT_EQ(cards[1]["use"], "Not used in any room yet");
  // The job leaves the P3 slot empty, so its tag names the settings' per-gallon default.
  EXPECT_EQ(cards[2]["tag"], "DEFAULT $40/GAL");
  // 35 sf of ceiling needs 0.2 gal: a quart of P6, which has a color so opens.
  EXPECT_EQ(cards[5]["gal"], "1 qt");
  EXPECT_EQ(cards[5]["open"], true);
  EXPECT_EQ(cards[5]["cost"], "$22");
  // The seventh slot is empty and nothing uses it, so its card stays closed.
  EXPECT_EQ(cards[6]["open"], false);
  EXPECT_EQ(s["paints"]["totals"], "4 paints used · 4.25 gal · $214 paint cost at your store prices");

  EXPECT_EQ(s["placeholders"]["spotpct"], "5%");

  // Typed as a takeoff, a paint nothing uses is unused in the takeoff, not in a room.
  Json takeoff = job;
  // Setting qmode to "Y" switches the job to takeoff quantities. The single takeoff line puts 400
  // of item 0 in "Building A".
  takeoff["qmode"] = "Y";
  takeoff["takeoff"] = {{{"area", "Building A"}, {"i", 0}, {"qty", 400}}};
  const Json byTakeoff = screenState(takeoff, Json::object(), kEnv);
  const Json& byLine = byTakeoff["paints"]["cards"];
  EXPECT_EQ(byTakeoff["shares"], takeoffShares(takeoff["takeoff"], byTakeoff["est"]["areas"]));
  EXPECT_EQ(byTakeoff["shares"].size(), 1u);
  // A job priced by rooms carries no shares at all.
  EXPECT_TRUE(s["shares"].is_null());
  EXPECT_EQ(byLine[0]["use"], "walls");
  EXPECT_EQ(byLine[1]["use"], "Not used in the takeoff yet");
  EXPECT_EQ(s["placeholders"]["incl"], "3");
  EXPECT_EQ(s["placeholders"]["crewsz"], "2");
}

TEST(TradesScreen, NoPriceTagAndTheSampleOffer) {
  Json settings = {{"trades", {{"paint", roomDefaultsOf("paint")}}}};
  for (Json& p : settings["trades"]["paint"]["paintDefaults"]) p["price"] = 0;
  const Json job = {{"trade", "paint"},
                    {"rooms", {{{"name", ""}, {"L", ""}, {"W", ""}, {"H", 8}, {"wallp", "P1"}}}}};
  const Json s = screenState(job, settings, kEnv);
  EXPECT_TRUE(s["sampleOffered"]);
  EXPECT_EQ(s["bar"]["priced"], false);

  const Json sized = {{"trade", "paint"},
                      {"rooms", {{{"name", "A"}, {"L", 10}, {"W", 10}, {"wallp", "P1"}}}}};
  const Json t = screenState(sized, settings, kEnv);
  EXPECT_EQ(t["paints"]["cards"][0]["tag"], "NO PRICE");
  EXPECT_FALSE(t["sampleOffered"]);
}

}  // namespace
}  // namespace qv::Trades
