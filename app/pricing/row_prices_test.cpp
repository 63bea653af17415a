/*
 * Tests how rowPrices splits one option's price across rooms: by each room's share of the direct
 * cost, in whole tens, with rounding's leftover going to the room with the most work.
 */
#include <gtest/gtest.h>

#include "pricing/price.h"

namespace qv::Trades {
namespace {

// Three rooms sharing one line of the given labor.
Json threeRows(double labor, double price) {
  // rowKeys maps the line key "floor" to the room field FL. Option 0 is a decoy, so the tests
  // prove that index 1 is the one read.
  return {{"rooms", {{{"name", "A"}, {"FL", 1}}, {{"name", "B"}, {"FL", 1}}, {{"name", "C"}, {"FL", 1}}}},
          {"cfg", {{"rowKeys", {{"floor", "FL"}}}}},
          {"tot", {{"product", 0}}},
          {"lines", {{{"key", "floor"}, {"qty", 3}, {"labor", labor}}}},
          {"options", {{{"price", 1}}, {{"price", price}, {"product", 0}}}}};
}

TEST(RowPrices, SplitInTensAndTheRemainderToTheBiggestRow) {
  // 1000 / 3 = 333.3 rounds to 330 for each room, which hands out 990. The rooms tie, so the first
  // is the largest and takes the remaining 10.
  EXPECT_EQ(rowPrices(threeRows(3, 1000), 1), Json({340, 330, 330}));

  // Weights by each room's value of the line's row field.
  Json est = threeRows(3, 1000);
  est["rooms"] = {{{"FL", 100}}, {{"FL", 300}}, {{"FL", -5}}};
  // The -5 is clamped to 0. Weights of 100 and 300 out of 400 give 250 and 750, with nothing left
  // over.
  EXPECT_EQ(rowPrices(est, 1), Json({250, 750, 0}));
}

TEST(RowPrices, TierMaterialScaledAndLinesWithoutWorkSkipped) {
  Json est = {{"rooms", {{{"FL", 1}, {"WALL", 0}}, {{"FL", 0}, {"WALL", 1}}}},
              {"tot", {{"product", 100}}},
              {"lines",
               {{{"key", "FL"}, {"qty", 1}, {"labor", 100}, {"product", 100}},
                {{"key", "WALL"}, {"qty", 1}, {"labor", 100}},
                {{"key", "WALL"}, {"qty", 0}, {"labor", 5000}}}},
              {"options", {{{"price", 0}}, {{"price", 1000}, {"product", 200}}}}};
  // Row one: 100 + 100 × 2 = 300; row two: 100.
  EXPECT_EQ(rowPrices(est, 1), Json({750, 250}));
  est["lines"] = Json::array();
  // With no lines every direct cost is 0, so each room gets 0 rather than a share of the price.
  EXPECT_EQ(rowPrices(est, 1), Json({0, 0}));
}

}  // namespace
}  // namespace qv::Trades
