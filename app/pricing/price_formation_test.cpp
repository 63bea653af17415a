#include "pricing/price_formation.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// The shipped exterior terms for a job with no tier margin add.
PriceTerms shipped() {
  PriceTerms t;
  t.salesShare = 0.04;
  t.margin = 0.35;
  t.walkAwayMargin = 0.28;
  t.minPrice = 3500;
  t.minGrossProfit = 1500;
  t.roundTo = 50;
  t.depositShare = 0.30;
  t.depositCushion = 0.10;
  return t;
}

TEST(PriceFormation, TheHighestFloorSetsTheListPrice) {
  const struct {
    const char* what;
    double cost, materials;
    bool addon;
    double list, price, gp, walkAway, deposit;
  } cases[] = {
      // Margin wins: 6,100 ÷ 0.61 = 10,000 on the nose; p2 = 7,600 ÷ 0.96 = 7,916.67.
      // gp = 10,000 − 6,100 − 400; walk-away 6,100 ÷ 0.68 = 8,970.6 → 9,000;
      // deposit max(3,000, 2,000 × 1.1) = 3,000.
      {"target margin", 6100, 2000, false, 10000, 10000, 3500, 9000, 3000},
      // p1 = 3,000 ÷ 0.61 = 4,918.03 is above p2 = 4,500 ÷ 0.96 = 4,687.5: 4,950.
      // Walk-away 3,000 ÷ 0.68 = 4,411.8 → 4,450.
      {"margin over gross profit", 3000, 1000, false, 4950, 4950, 1752, 4450, 1500},
      // Minimum price wins: p1 = 1,000 ÷ 0.61 = 1,639.3, p2 = 2,500 ÷ 0.96 =
      // 2,604.2, p3 = 3,500. Walk-away is the minimum price; deposit 1,050.
      {"minimum price", 1000, 500, false, 3500, 3500, 2360, 3500, 1050},
      // Between: p1 = 2,000 ÷ 0.61 = 3,278.7, p2 = 3,500 ÷ 0.96 = 3,645.8 → 3,650.
      {"minimum gross profit", 2000, 500, false, 3650, 3650, 1504, 3500, 1100},
      // An add-on drops both minimums: only p1 = 1,639.3 → 1,650; walk-away
      // 1,000 ÷ 0.68 = 1,470.6 → 1,500.
      {"add-on", 1000, 500, true, 1650, 1650, 584, 1500, 550},
      // Materials above the deposit share: max(1,050, 2,400 × 1.1 = 2,640) → 2,650.
      {"deposit covers materials", 1000, 2400, false, 3500, 3500, 2360, 3500, 2650},
      // The deposit never exceeds the price.
      {"deposit capped at price", 1000, 4000, false, 3500, 3500, 2360, 3500, 3500},
  };
  for (const auto& c : cases) {
    PriceTerms t = shipped();
    t.addon = c.addon;
    const PriceResult r = formPrice(c.cost, c.materials, t);
    EXPECT_EQ(r.list, c.list) << c.what;
    EXPECT_EQ(r.price, c.price) << c.what;
    EXPECT_DOUBLE_EQ(r.gp, c.gp) << c.what;
    EXPECT_DOUBLE_EQ(r.gm, c.gp / c.price) << c.what;
    EXPECT_EQ(r.walkAway, c.walkAway) << c.what;
    EXPECT_EQ(r.deposit, c.deposit) << c.what;
  }
}

TEST(PriceFormation, DiscountComesOffTheListAndCanGoBelowEveryFloor) {
  PriceTerms t = shipped();
  t.discount = 0.10;
  const PriceResult r = formPrice(6100, 2000, t);
  EXPECT_EQ(r.list, 10000);
  EXPECT_EQ(r.price, 9000);
  EXPECT_DOUBLE_EQ(r.sales, 360);
  EXPECT_DOUBLE_EQ(r.gp, 9000 - 6100 - 360);
  EXPECT_EQ(r.walkAway, 9000);

  t.discount = 0.5;
  const PriceResult deep = formPrice(6100, 2000, t);
  EXPECT_EQ(deep.price, 5000);
  EXPECT_LT(deep.price, deep.walkAway);
  // 3,650 list × 0.99 = 3,613.5 → 72.27 steps → 3,600 (to the nearest step).
  t.discount = 0.01;
  EXPECT_EQ(formPrice(2000, 500, t).price, 3600);
}

TEST(PriceFormation, ImpossibleSharesDropTheirFloorInsteadOfGoingInfinite) {
  PriceTerms t = shipped();
  t.margin = 0.96;  // 1 − 0.04 − 0.96 = 0: no price earns it
  PriceResult r = formPrice(6100, 2000, t);
  EXPECT_EQ(r.list, 7950);  // p2 = 7,600 ÷ 0.96 = 7,916.7 → 7,950

  t.salesShare = 0.8;
  t.insuranceShare = 0.3;  // every denominator is negative
  t.walkAwayMargin = 0.28;
  r = formPrice(6100, 2000, t);
  EXPECT_EQ(r.list, 3500);
  EXPECT_EQ(r.walkAway, 3500);

  t.addon = true;  // and no minimum price either: nothing but 0 is left
  r = formPrice(6100, 2000, t);
  EXPECT_EQ(r.list, 0);
  EXPECT_EQ(r.price, 0);
  EXPECT_EQ(r.gm, 0);
  EXPECT_EQ(r.deposit, 0);
}

TEST(PriceFormation, ARoundingStepOfZeroOrLessIsOneDollar) {
  for (double step : {0.0, -50.0}) {
    PriceTerms t = shipped();
    t.roundTo = step;
    const PriceResult r = formPrice(3000, 1000, t);
    EXPECT_EQ(r.list, 4919) << step;  // 3,000 ÷ 0.61 = 4,918.03 up to the dollar
    EXPECT_EQ(r.walkAway, 4412) << step;
  }
}

TEST(PriceFormation, ABathroomMayFormItsOwnTargetPrice) {
  PriceTerms t = shipped();
  t.targetPrice = 12345;
  EXPECT_EQ(formPrice(1000, 500, t).list, 12350);
  t.targetPrice = 10;  // below the floors: the floors win
  EXPECT_EQ(formPrice(1000, 500, t).list, 3500);
}

TEST(PriceFormation, InsuranceAndBondsComeOutOfThePrice) {
  PriceTerms t = shipped();
  t.insuranceShare = 0.025;
  // p1 = 6,100 ÷ (1 − 0.04 − 0.025 − 0.35) = 10,427.4 → 10,450
  const PriceResult r = formPrice(6100, 2000, t);
  EXPECT_EQ(r.price, 10450);
  EXPECT_DOUBLE_EQ(r.insurance, 10450 * 0.025);
  EXPECT_DOUBLE_EQ(r.gp, 10450 - 6100 - 10450 * 0.04 - 10450 * 0.025);
  // 6,100 ÷ 0.655 = 9,312.98 → 9,350
  EXPECT_EQ(r.walkAway, 9350);
}

}  // namespace
}  // namespace qv
