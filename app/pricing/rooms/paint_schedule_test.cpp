#include <gtest/gtest.h>

#include "pricing/rooms/trades.h"

namespace qv::Trades {
namespace {

const Json& shipped() {
  static const Json T = roomDefaultsOf("paint");
  return T;
}

TEST(PaintSchedule, EachPaintBuysWholeGallonsOrOneQuart) {
  const struct {
    double ceiling;  // sf of ceiling painted with P3 (Flat, $40 by default)
    Json coats, coverage;
    double gal, cost;
  } cases[] = {
      {35, 2, 350, 0.25, 16},  // 0.2 gal: a quart at 40 % of the gallon price
      {101, 1, 100, 2, 80},    // 1.01 gal: two gallons
      {175, 2, 350, 1, 40},    // exactly 1 gal
      {0, 2, 350, 0, 0},       // not used
      {35, "", "", 0.25, 16},  // blank coats and coverage take the default paint's
  };
  for (const auto& c : cases) {
    const Json job = {{"paints", {{}, {}, {{"coats", c.coats}, {"coverage", c.coverage}}}}};
    const Json rooms = {{{"ceilp", "P3"}, {"ceil_p", c.ceiling}}};
    const Json ps = paintSchedule(job, rooms, shipped());
    EXPECT_EQ(ps["rows"][2]["gal"], c.gal) << c.ceiling;
    EXPECT_EQ(ps["rows"][2]["cost"], c.cost) << c.ceiling;
    EXPECT_EQ(ps["used"], c.gal > 0 ? 1 : 0);
  }
}

TEST(PaintSchedule, BlankPricesFallBackAndMissingOnesAreListed) {
  const Json rooms = {{{"wallp", "P7"}, {"wall_main", 350}, {"trimp", "P8"}, {"base_lf", 350}, {"door_n", 1}},
                      {{"wallp", "P9"}, {"wall_main", 350}}};
  const Json job = {
      {"paints", {{}, {}, {}, {}, {}, {}, {{"sheen", "semi-GLOSS"}}, {{"sheen", "Velvet"}}, {{"price", 0}}}}};
  const Json ps = paintSchedule(job, rooms, shipped());
  EXPECT_EQ(ps["rows"][6]["price"], 62);  // the first default of the same sheen
  EXPECT_EQ(ps["rows"][7]["price"], 55);  // else the first default's
  EXPECT_EQ(ps["rows"][7]["usedOn"], "trim & doors");
  EXPECT_EQ(ps["rows"][8]["price"], 0);  // typed 0 is a price left out
  EXPECT_EQ(ps["missing"], Json({"P9"}));
  EXPECT_EQ(ps["defaulted"], Json({"P7", "P8"}));
}

TEST(PaintSchedule, TakeoffPaintsWallsCeilingsAndTrim) {
  const Json qty = {700, 175, 0, 350, 10, 25};
  const Json ps = takeoffPaint({{"paints", {{{"price", 50}}}}}, qty, shipped());
  ASSERT_EQ(ps["rows"].size(), 3u);
  EXPECT_EQ(ps["rows"][0]["gal"], 4);     // 2 × 700 ÷ 350
  EXPECT_EQ(ps["rows"][0]["cost"], 200);  // at the typed $50
  EXPECT_EQ(ps["rows"][1]["id"], "P3");
  EXPECT_EQ(ps["rows"][1]["gal"], 1);
  // 2 × (350 ÷ 350 + 10 × 0.12 + 25 × 0.04) = 6.4 → 7 gal of P4 at $62.
  EXPECT_EQ(ps["rows"][2]["gal"], 7);
  EXPECT_EQ(ps["cost"], 200 + 40 + 434);
}

}  // namespace
}  // namespace qv::Trades
