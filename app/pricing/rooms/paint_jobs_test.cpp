#include <gtest/gtest.h>

#include <vector>

#include "pricing/rooms/trades.h"

// Whole interior painting jobs priced with the shipped settings, worked out
// by hand. Crew rate 30.31 × 1.30 burden = 39.403 $/labor-hour (painter
// only, no overtime at 8-hour days); material × 1.15 price factor; base 150,
// overhead 500, contingency 5 %, sales 4 %, margin 35 % (+3, +5 points),
// minimum price 1,200, minimum gross profit 600, walk-away 25 %, round 50,
// deposit 30 % or materials × 1.10.
namespace qv::Trades {
namespace {

Json room(const char* name, double L, double W, double H, const char* wall, const char* ceil,
          const char* trim, double doors, double wins) {
  return {{"name", name},  {"L", L},        {"W", W},         {"H", H},      {"wallp", wall},
          {"ceilp", ceil}, {"trimp", trim}, {"doors", doors}, {"wins", wins}};
}

struct Case {
  const char* name;
  Json job;
  std::vector<double> prices, deposits;
  std::vector<std::string> statuses;
  bool ready;
};

std::vector<Case> cases() {
  Json living = room("Living room", 18, 14, 10, "P1", "P3", "P4", 1, 3);
  living["accp"] = "P2";
  living["accn"] = 1;
  Json primary = room("Primary bedroom", 15, 13, 8, "P1", "P3", "P4", 2, 2);
  primary["closets"] = 1;
  Json paints = Json::array({{{"price", 48}}});
  return {
      // One 12 × 12 × 8 bedroom, 1 door, 2 windows.
      //  walls 333 sf × .0059 = 1.9647 h, mat 333 × .04 × 1.15 = 15.318
      //  ceiling 144 × .0071 = 1.0224 h, 4.968; trim 45 LF × .0148 = .666 h, 1.035
      //  door .591 h, 2.30; windows 2 × .3546 = .7092 h, 2.30
      //  spot ROUND(477 × .05) = 24 sf × .006 = .144 h, 24 × .12 × 1.15 = 3.312
      //  masking .75 h, 6.90; furniture .5 h
      //  paint P1 1.90 → 2 gal × 55, P3 .82 → 1 × 40, P4 .66 → 1 × 62: 212 product
      //  hours 6.3473 → labor 250.10; other 36.13
      //  Better: direct 250.10 + 212 + 36.13 + 150 = 648.24, +5 % 32.41, +500 = 1,180.65
      //    p1 1,180.65 ÷ .58 = 2,035.60 → 2,050; p2 (1,180.65 + 600) ÷ .96 = 1,854.84
      //    deposit max(615, 398.13 × 1.1) → 650
      //  Good: product × .75 = 159 → cost 1,125.00 ÷ .61 = 1,844.26 → 1,850; deposit 555 → 600
      //  Best: product × 1.4 = 296.8 → cost 1,269.69 ÷ .56 = 2,267.30 → 2,300; deposit 690 → 700
      //  checks: gm .384 ≥ .375; $14.24 per sf of floor is above 8.00 (INFO); 3 paints at
      //  their default price (INFO)
      {"one bedroom",
       {{"trade", "paint"}, {"rooms", {room("Bedroom", 12, 12, 8, "P1", "P3", "P4", 1, 2)}}},
       {1850, 2050, 2300},
       {600, 650, 700},
       {"OK", "OK", "OK", "OK", "OK", "OK", "INFO", "OK", "INFO", "OK"},
       true},
      // Three rooms built 1965, heavy prep (labor 1.30, material 1.15 on prep lines), a 10 ft living
      // room with an accent wall, a closet, walls paint P1 at a typed $48, 5 % discount.
      //  walls 574 + 380 + 376 = 1,330 sf × .0059 × 1.3 = 10.2011 h, × .04 × 1.15 × 1.15 = 70.36
      //  ceilings 615 × .0071 × 1.3 = 5.6765 h, 24.40; high (over 9.5 ft) 574 + 252 = 826 × .004 = 3.304 h
      //  trim 61 + 49 + 50 = 160 LF: 3.0784 h, 4.23; doors 4: 3.0732 h, 10.58; windows 6: 2.7659 h, 7.94
      //  closet .591 × 1.3 = .7683 h, 8 × 1.15 × 1.15 = 10.58 product; accent .75 h
      //  extra paints 5 − 3 = 2: 2 h, 18.40; spot ROUND(1,945 × .05) = 97 sf: .7566 h, 15.39
      //  masking 3 rooms 2.25 h, 20.70; furniture 1.5 h; lead-safe 3 rooms 3 h, 51.75
      //  paint P1 806.5 sf → 4.61 → 5 gal × 48 = 240, P2 143.5 sf → 1 × 55, P3 615 → 4 × 40,
      //    P4 160 LF + 4 doors + 6 windows → 2.35 → 3 × 62, P5 380 → 3 × 58: 815
      //  hours 39.1239 → labor 1,541.60; product 815 + 10.58 = 825.58; other 223.75
      //  Better: direct 2,740.93, cost 3,377.97; p1 ÷ .58 = 5,824.09 → 5,850; × .95 = 5,557.5 → 5,550
      //    gm (5,550 − 3,377.97 − 222) ÷ 5,550 = .351 < .375: CHECK; deposit 1,665 → 1,700
      //  Good: product 619.19 → cost 3,161.26 ÷ .61 → 5,200 → 4,950; deposit 1,485 → 1,500
      //  Best: product 1,155.81 → cost 3,724.72 ÷ .56 → 6,700 → 6,350; deposit 1,905 → 1,950
      //  checks: $9.02 per sf above 8.00 INFO; pre-1978 INFO; 4 default-priced paints INFO;
      //  5 paints over the 3 included INFO
      {"three rooms, 1965, heavy prep, discount",
       {{"trade", "paint"},
        {"rooms", {living, room("Kitchen", 14, 12, 8, "P5", "P3", "P4", 1, 1), primary}},
        {"answers", {{"year", 1965}, {"f_prep", "Heavy (lots of patching / glossy)"}}},
        {"paints", paints},
        {"discount", 0.05}},
       {4950, 5550, 6350},
       {1500, 1700, 1950},
       {"CHECK", "OK", "OK", "OK", "OK", "OK", "INFO", "INFO", "INFO", "INFO"},
       false},
      // An add-on: one 10 × 4 hall, walls only. No base, overhead or minimums.
      //  walls 224 sf: 1.3216 h, 10.30; spot 11 sf: .066 h, 1.52; masking .75 h, 6.90; furniture .5 h
      //  paint 1.28 → 2 gal × 55 = 110; hours 2.6376 → labor 103.93; other 18.72
      //  Better: direct 232.65, cost 244.28; p1 ÷ .58 = 421.18 → 450; p2 244.28 ÷ .96; deposit 135 → 150
      //  Good: product 82.5 → cost 215.41 ÷ .61 = 353.13 → 400; deposit 150
      //  Best: product 154 → cost 290.48 ÷ .56 = 518.72 → 550; deposit 190 → 200
      //  walk-away 244.28 ÷ .71 = 344.06 → 350; checks: add-on INFO, $11.25 per sf INFO, default paint INFO
      {"add-on hall",
       {{"trade", "paint"},
        {"rooms", {room("Hall", 10, 4, 8, "P1", "", "", 0, 0)}},
        {"answers", {{"addon", "Y"}}}},
       {400, 450, 550},
       {150, 150, 200},
       {"OK", "OK", "OK", "OK", "INFO", "OK", "INFO", "OK", "INFO", "OK"},
       true},
      // No rooms, 10 cabinet fronts to paint: 12 h → 472.84 labor; 10 × 6 × 1.15 = 69 product
      //  Better: direct 472.84 + 69 + 150 = 691.84, cost 1,226.43; p1 ÷ .58 = 2,114.53 → 2,150; deposit 650
      //  Good: product 51.75 → cost 1,208.32 ÷ .61 = 1,980.84 → 2,000; deposit 600
      //  Best: product 96.6 → cost 1,255.41 ÷ .56 = 2,241.80 → 2,250; deposit 675 → 700
      //  checks: no sf of floor but extra work: market INFO
      {"cabinet fronts only",
       {{"trade", "paint"}, {"rooms", Json::array()}, {"answers", {{"cabs", 10}}}},
       {2000, 2150, 2250},
       {600, 650, 700},
       {"OK", "OK", "OK", "OK", "OK", "OK", "INFO", "OK", "OK", "OK"},
       true},
  };
}

TEST(PaintJobs, PriceAsWorkedOutByHand) {
  for (const Case& c : cases()) {
    const Json est = estimate(c.job, Json::object());
    std::vector<double> prices, deposits;
    for (const Json& o : est["options"]) {
      prices.push_back(o["price"].get<double>());
      deposits.push_back(o["deposit"].get<double>());
    }
    std::vector<std::string> statuses;
    for (const Json& ch : est["checks"]) statuses.push_back(ch["status"].get<std::string>());
    EXPECT_EQ(prices, c.prices) << c.name;
    EXPECT_EQ(deposits, c.deposits) << c.name;
    EXPECT_EQ(statuses, c.statuses) << c.name;
    EXPECT_EQ(est["ready"], c.ready) << c.name;
  }
}

}  // namespace
}  // namespace qv::Trades
