/*
 * Tests `estimate` and `estimateText` by pricing small jobs, nearly always with empty settings
 * (which read as the shipped ones), and comparing the returned record with hand-worked figures.
 * `wallsOnly` builds a job whose only priced scope is 2,000 sf of typed wall, so its sums can be
 * done by hand. `checkNamed` and `statuses` read the `checks` array by label and in order. The
 * tests cover tier prices and deposits, the check list, how the wall area is chosen, the lead-safe
 * line, condition factors, labor-only, overtime, commercial overhead, overrides, default settings,
 * malformed input, and whether the text form matches the record.
 */
#include "pricing/exterior/exterior_estimate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/json_text.h"
#include "foundation/record_field.h"
#include "records/trades/exterior_defaults.h"

namespace qv::Engine {
namespace {

// An empty object, which `estimate` reads exactly as the shipped settings groups;
// MissingSettingsReadAsTheShippedOnes asserts this equality.
const Json kNoSettings = Json::object();

// 2,000 sf of typed wall and nothing else: every trim quantity answered 0
// and no pressure wash, so the sums below can be done by hand.
Json wallsOnly(Json extra = Json::object()) {
  // The typed `wallOverride` fixes the wall area at 2,000 sf no matter what the listing or sides
  // say, because an override outranks measured sides (see AMeasuredSideNetsItsOpenings).
  Json job = {{"wallOverride", 2000},
              {"answers",
               {{"soffit", 0},
                {"fascia", 0},
                {"trim", 0},
                {"gdoor", 0},
                {"gutter", 0},
                {"caulk", 0},
                {"wtrim", 0},
                {"doors", 0},
                {"wash", "N"}}}};
  // `answers` is merged key by key, so the zeroed trim answers stay unless named. For example,
  // adding `addon: Y` keeps all nine zeros and the `wash: N`.
  for (const auto& [k, v] : extra.items()) {
    if (k == "answers") {
      for (const auto& [ak, av] : v.items()) job["answers"][ak] = av;
    } else {
      // Any other key, such as `listing`, `sides` or `discount`, is added or replaced whole at the
      // top level.
      job[k] = v;
    }
  }
  return job;
}

// Returns the first check with this label. When there is none, it returns a reference to a
// function-static null, which stays valid after the call, so callers can test `is_null()` or
// `is_object()` instead of failing on a missing entry.
const Json& checkNamed(const Json& est, const std::string& label) {
  for (const Json& c : est["checks"]) {
    if (c["label"] == label) return c;
  }
  static const Json none;
  return none;
}

// Keeps the checks' order, so comparing with an expected vector also pins how many checks there
// are and where each one sits.
std::vector<std::string> statuses(const Json& est) {
  std::vector<std::string> out;
  for (const Json& c : est["checks"]) out.push_back(c["status"].get<std::string>());
  return out;
}

// Hand computation, spreadsheet style, with the shipped settings. Walls:
// 2,000 sf × 0.0144 h/sf × factor 1 = 28.8 h × $40 = 1,152 labor; coating
// 2,000 × 0.55 = 1,100 before the tier's multiple. Crew-days 28.8 ÷ (2 × 10)
// = 1.44. s = 0.04, walk-away margin 0.28, deposit 30% / cushion 10%, step 50.
//
// Plain job        Good (×0.85, m .35)   Better (×1, m .38)   Best (×1.3, m .40)
//  coat            935                   1,100                1,430
//  equip           650                   650                  650
//  direct          2,737                 2,902                3,232
//  + 5% + 750      3,623.85              3,797.10             4,143.60   = cost
//  p1 cost÷(.96−m) 5,940.74              6,546.72             7,399.29
//  p2 (cost+1500)÷.96 5,337.34           5,517.81             5,857.92
//  list = price    5,950                 6,550                7,400
//  gp = price×.96 − cost  2,088.15       2,490.90             2,960.40
//  walk cost÷.68   5,329.2 → 5,350       5,583.97 → 5,600     6,093.5 → 6,100
//  deposit max(.3 price, 1.1 × (coat+equip)) up to 50
//                  1,785 → 1,800         1,965 → 2,000        2,288 → 2,300
//
// Add-on job: no 650 base, no 750 overhead, no minimums.
//  cost            2,191.35              2,364.60             2,711.10
//  p1              3,592.38 → 3,600      4,076.90 → 4,100     4,841.25 → 4,850
//  gp              1,264.65              1,571.40             1,944.90
//  walk            3,222.6 → 3,250       3,477.4 → 3,500      3,986.9 → 4,000
//  deposit         1,080 → 1,100         1,230 → 1,250        1,573 → 1,600
//
// Labor only, 20% off, built 1965 with the lead-safe line turned off: no
// material, so every tier costs 1,152 + 650 = 1,802 × 1.05 + 750 = 2,642.10.
//  p1              4,331.31 → 4,350      4,555.34 → 4,600     4,718.04 → 4,750
//  price ×0.8      3,480 → 3,500         3,680 → 3,700        3,800
//  gp              717.90                909.90               1,005.90
//  walk            3,885.4 → 3,900 for all three
//  deposit         1,050                 1,110 → 1,150        1,140 → 1,150
TEST(ExteriorEstimate, PricesWholeJobsAsWorkedByHand) {
  // What each tier must show. The price, deposit and walk-away are already rounded to the 50 step;
  // gross profit is left unrounded.
  struct Option {
    double price, deposit, walkAway, gp;
  };
  const struct {
    const char* what;
    Json job;
    Option options[3];
    std::vector<std::string> checks;
  } cases[] = {
      {"plain job",
       wallsOnly(),
       {{5950, 1800, 5350, 2088.15}, {6550, 2000, 5600, 2490.9}, {7400, 2300, 6100, 2960.4}},
       {"OK", "OK", "OK", "OK", "OK", "OK", "OK", "INFO", "OK", "OK"}},
      {"add-on job",
       wallsOnly({{"answers", {{"addon", "Y"}}}}),
       {{3600, 1100, 3250, 1264.65}, {4100, 1250, 3500, 1571.4}, {4850, 1600, 4000, 1944.9}},
       // 4,100 ÷ 2,000 sf = $2.05 a wall sf, under the $2.50 floor.
       {"OK", "OK", "OK", "OK", "INFO", "OK", "CHECK", "INFO", "OK", "OK"}},
      {"labor only, discounted, old home without the lead-safe line",
       wallsOnly({{"laborOnly", true}, {"discount", 0.2}, {"year", 1965}, {"answers", {{"rrp", "N"}}}}),
       {{3500, 1050, 3900, 717.9}, {3700, 1150, 3900, 909.9}, {3800, 1150, 3900, 1005.9}},
       {"CHECK", "CHECK", "OK", "CHECK", "OK", "OK", "INFO", "INFO", "OK", "CHECK"}},
  };
  // Each case is priced with the shipped settings, and the three options are taken as Good,
  // Better, Best in the column order of the hand table above.
  for (const auto& c : cases) {
    const Json est = estimate(c.job, kNoSettings);
    ASSERT_EQ(est["options"].size(), 3u) << c.what;
    for (size_t i = 0; i < 3; ++i) {
      const Json& o = est["options"][i];
      // Prices compare exactly because they are rounded to whole steps of 50. Gross profit is a
      // fractional product, so it is checked to a tolerance instead.
      EXPECT_EQ(o["price"], c.options[i].price) << c.what << " " << o["name"];
      EXPECT_EQ(o["deposit"], c.options[i].deposit) << c.what << " " << o["name"];
      EXPECT_EQ(o["walkAway"], c.options[i].walkAway) << c.what << " " << o["name"];
      EXPECT_NEAR(o["gp"].get<double>(), c.options[i].gp, 1e-9) << c.what << " " << o["name"];
    }
    EXPECT_EQ(statuses(est), c.checks) << c.what;
    // `ready` is true only when no check reads CHECK; INFO does not block. The plain job has one
    // INFO and is ready, while the add-on job's per-wall-sf CHECK makes it not ready.
    EXPECT_EQ(est["ready"], std::find(c.checks.begin(), c.checks.end(), "CHECK") == c.checks.end()) << c.what;
    // Every case has the same hours. Only the 2,000 sf wall line carries labor, and neither the
    // discount, labor-only nor the add-on flag changes it: 28.8 h ÷ (2 × 10) = 1.44.
    EXPECT_DOUBLE_EQ(est["crewDays"].get<double>(), 1.44) << c.what;
    EXPECT_EQ(est["calendarDays"], 2) << c.what;  // 1.44 × 1.15 = 1.66 up
  }
}

// Only a city is set, so every other value is the shipped one. The per-sf-of-home check then names
// the city in its label and fix text.
TEST(ExteriorEstimate, ChecksCarryTheirLabelsFormatsAndFixes) {
  Json settings = {{"location", {{"city", "Anchorage"}}}};
  // The living area of 1,000 sf is what the price-per-sf-of-home check divides by.
  const Json est = estimate(wallsOnly({{"listing", {{"living", 1000}}}}), settings);
  const struct {
    const char* label;
    const char* fmt;
    const char* fix;
  } expected[] = {
      {"Margin at or above target", "pct",
       "Price below target: usually from a discount. Trim the discount or the scope"},
      {"Price at or above walk-away", "usd", "You're below your walk-away. Remove discount or reduce scope"},
      {"Deposit covers materials", "x",
       "Deposit must be at least the materials, equipment and rentals so no company cash goes into the job"},
      {"Gross profit at or above minimum", "usd",
       "Job too small to be worth it. Raise to minimum or bundle more scope"},
      {"Add-on estimate", "num",
       "INFO = add-on: overhead, base allowance and minimums are carried by the main estimate"},
      {"Gross profit per crew-day at target", "usd",
       "Low-earning days. Check production rates or raise price"},
      {"Price per wall sf above floor", "usd2", "Unusually cheap per sf. Check quantities and multipliers"},
      {"Price per sf of home vs. Anchorage range", "usd2",
       "Anchorage runs $4.20-$7.50 per sf of home. CHECK = below the local range; INFO = above it (fine for "
       "hillside / complex homes) or living area unknown"},
      {"Wall sf measured on site", "num",
       "INFO = still using the listing estimate. Fine for a ballpark; measure before the final proposal"},
      {"Lead-safe line on pre-1978 home", "year", "Turn on the lead-safe (RRP) setup in Prep & repairs"},
  };
  // Exactly ten checks in this order. No overtime check is among them, because these settings give
  // the crew no overtime.
  ASSERT_EQ(est["checks"].size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const Json& c = est["checks"][i];
    EXPECT_EQ(c["label"], expected[i].label);
    EXPECT_EQ(c["fmt"], expected[i].fmt) << expected[i].label;
    EXPECT_EQ(c["fix"], expected[i].fix) << expected[i].label;
  }
  // Better: 6,550 on a 1,000 sf home is $6.55 a sf, inside the range.
  EXPECT_EQ(est["checks"][7]["value"], 6.55);
  EXPECT_EQ(est["checks"][7]["status"], "OK");
  // Better's deposit over its coating plus equipment: 2,000 ÷ (1,100 + 650) ≈ 1.14, shown with the
  // `x` format.
  EXPECT_DOUBLE_EQ(est["checks"][2]["value"].get<double>(), 2000.0 / 1750);
  // Better's price per wall sf: 6,550 ÷ 2,000 = 3.275, above the $2.50 floor, so this check reads
  // OK.
  EXPECT_EQ(est["checks"][6]["value"], 3.275);

  // Below the range on a 2,000 sf home ($3.28), above it on an 800 sf one.
  EXPECT_EQ(checkNamed(estimate(wallsOnly({{"listing", {{"living", 2000}}}}), kNoSettings),
                       "Price per sf of home vs. local range")["status"],
            "CHECK");
  // With no city in the settings, the label reads "local range" instead of a city name; the
  // lookups by label depend on that wording.
  EXPECT_EQ(checkNamed(estimate(wallsOnly({{"listing", {{"living", 800}}}}), kNoSettings),
                       "Price per sf of home vs. local range")["status"],
            "INFO");
}

// Two blank jobs are tried: an empty object, and one in which every listing field, side and
// override is an empty string.
TEST(ExteriorEstimate, ABlankJobPricesAtTheMinimumAndFlagsTheWalls) {
  for (const Json& job : {Json::object(), Json{{"listing", {{"living", ""}, {"stories", ""}}},
                                               {"answers", Json::object()},
                                               {"sides", Json::array({{{"len", ""}, {"h", ""}}})},
                                               {"wallOverride", ""}}}) {
    // Blank sides and a blank override fall back to the listing estimate. With no living area that
    // estimate is 0 sf, so the source reads `estimate` with nothing behind it.
    const Json est = estimate(job, kNoSettings);
    EXPECT_EQ(est["wallSf"], 0);
    EXPECT_EQ(est["wallSource"], "estimate");
    // All three tiers land on the same 3,500 even though their multiples differ, so the price
    // comes from the floor and not from the cost.
    for (const Json& o : est["options"]) EXPECT_EQ(o["price"], 3500) << o["name"];
    // Zero wall sf cannot clear the per-wall-sf floor. This CHECK alone is enough to make `ready`
    // false.
    EXPECT_EQ(checkNamed(est, "Price per wall sf above floor")["status"], "CHECK");
    EXPECT_EQ(checkNamed(est, "Wall sf measured on site")["status"], "INFO");
    EXPECT_EQ(est["ready"], false);
  }
}

TEST(ExteriorEstimate, AMeasuredSideNetsItsOpenings) {
  // `len` is given as the string "40" and still reads as 40. The Rear row is blank, which must
  // read as no wall rather than as an error.
  const Json job = {{"listing", {{"living", 2000}, {"stories", 2}}},
                    {"sides",
                     {{{"name", "Front"}, {"len", "40"}, {"h", 9}, {"win", 3}, {"door", 1}},
                      {{"name", "Rear"}, {"len", ""}, {"h", ""}}}}};
  const Json est = estimate(job, kNoSettings);
  // 40 × 9 = 360 less (3 × 15 + 1 × 21) × 0.5 = 33.
  EXPECT_EQ(est["sides"][0], Json({{"name", "Front"}, {"gross", 360}, {"open", 33}, {"net", 327}}));
  // A row with blank length and height nets 0 and adds nothing to the wall total.
  EXPECT_EQ(est["sides"][1]["net"], 0);
  // Once any side is measured, the sides' net total replaces the listing estimate as the priced
  // wall area.
  EXPECT_EQ(est["wallSf"], 327);
  EXPECT_EQ(est["measured"], 327);
  EXPECT_EQ(est["wallSource"], "measured");
  EXPECT_EQ(est["q"]["wtrim"], 3);  // the sides' count, not the listing's 16
  EXPECT_EQ(est["q"]["doors"], 1);
  EXPECT_EQ(est["q"]["trim"], 238);  // still the listing estimate
  EXPECT_EQ(checkNamed(est, "Wall sf measured on site")["status"], "OK");

  // A typed window-trim answer, even as the string "5", outranks the count taken from the sides.
  Json typed = job;
  typed["answers"] = {{"wtrim", "5"}};
  EXPECT_EQ(estimate(typed, kNoSettings)["q"]["wtrim"], 5);

  // A typed total outranks the measured sides, and the source reports `override`.
  Json overridden = job;
  overridden["wallOverride"] = 1500;
  EXPECT_EQ(estimate(overridden, kNoSettings)["wallSf"], 1500);
  EXPECT_EQ(estimate(overridden, kNoSettings)["wallSource"], "override");
}

// A house of 2,000 sf over 2 stories with seven side rows, the first ones
// measured at 1 ft high with no openings, so each nets its length in sf.
Json measuredHouse(const char* shape, const std::vector<double>& lengths) {
  // Seven rows are always written, which is the row count the coverage check counts against. Rows
  // past `lengths` are left blank.
  Json sides = Json::array();
  for (size_t i = 0; i < 7; ++i) {
    sides.push_back(i < lengths.size() ? Json{{"len", lengths[i]}, {"h", 1}} : Json{{"len", ""}, {"h", ""}});
  }
  // There are no answers, so everything but the listing, shape and sides prices with its defaults.
  return {{"listing", {{"living", 2000}, {"stories", 2}}}, {"details", {{"shape", shape}}}, {"sides", sides}};
}

TEST(ExteriorEstimate, MeasuredWallsShortOfTheHouseAreFlaggedAndKeepTheirPrice) {
  constexpr const char* kLabel = "Measured walls cover the whole house";
  // The listing estimates 2,790 sf for a rectangle (70% is 1,953), 3,070 for
  // an L-shape (2,149) and 3,410 for a complex outline (2,387).
  const struct {
    const char* shape;
    std::vector<double> lengths;
    const char* status;
    const char* fix;
  } cases[] = {
      {"Simple rectangle",
       {1000, 500, 400, 53},
       "OK",
       "4 of 4 sides measured: 1953 sf against about 2790 sf from the listing"},
      {"Simple rectangle",
       {1000, 500, 400, 52},
       "CHECK",
       "4 of 4 sides measured: 1952 sf against about 2790 sf from the listing"},
      {"Simple rectangle",
       {1500, 1453},
       "CHECK",
       "2 of 4 sides measured: 2953 sf against about 2790 sf from the listing"},
      {"Simple rectangle",
       {800, 0, 900},
       "CHECK",
       "2 of 4 sides measured: 1700 sf against about 2790 sf from the listing"},
      {"Simple rectangle",
       {500, 500, 500, 500, 500},
       "OK",
       "5 of 5 sides measured: 2500 sf against about 2790 sf from the listing"},
      {"L-shape",
       {800, 800, 800, 800},
       "CHECK",
       "4 of 6 sides measured: 3200 sf against about 3070 sf from the listing"},
      {"L-shape",
       {400, 400, 400, 400, 400, 400},
       "OK",
       "6 of 6 sides measured: 2400 sf against about 3070 sf from the listing"},
      {"L-shape",
       {300, 300, 300, 300, 300, 300},
       "CHECK",
       "6 of 6 sides measured: 1800 sf against about 3070 sf from the listing"},
      // More walls than the seven rows: every row measured is enough.
      {"Complex",
       {400, 400, 400, 400, 400, 400, 400},
       "OK",
       "7 of 7 sides measured: 2800 sf against about 3410 sf from the listing"},
      {"Complex",
       {600, 600, 600, 600, 600},
       "CHECK",
       "5 of 7 sides measured: 3000 sf against about 3410 sf from the listing"},
  };
  // Each case sums its lengths, which equals the wall sf because every row is length × 1 ft with
  // no openings.
  for (const auto& c : cases) {
    const Json est = estimate(measuredHouse(c.shape, c.lengths), kNoSettings);
    double sum = 0;
    for (double l : c.lengths) sum += l;
    const std::string which = std::string(c.shape) + " " + c.fix;
    // The measured walls still set the price.
    EXPECT_EQ(est["wallSource"], "measured") << which;
    EXPECT_EQ(est["wallSf"], sum) << which;
    const Json& check = checkNamed(est, kLabel);
    // If the check is missing, one failure is recorded and the case is skipped, instead of reading
    // fields off the null returned by `checkNamed`.
    if (!check.is_object()) {
      ADD_FAILURE() << "no check for " << which;
      continue;
    }
    // In the table, OK needs both enough sides measured (4 for a rectangle, 6 for an L-shape, 7
    // for complex) and a total of at least 70% of the listing estimate. At 2,790 sf that is 1,953
    // OK against 1,952 CHECK. A row of length 0 is not counted as measured, and a total above the
    // listing still fails when sides are missing.
    EXPECT_EQ(check["status"], c.status) << which;
    EXPECT_EQ(check["fix"], c.fix) << which;
    EXPECT_EQ(check["value"], sum) << which;
    EXPECT_EQ(check["fmt"], "num") << which;
    // Here `ready` follows this check alone, so none of the other checks on these houses read
    // CHECK.
    EXPECT_EQ(est["ready"], std::string(c.status) == "OK") << which;
  }

  // Without a listing there is nothing to compare with, only the sides.
  Json unlisted = measuredHouse("Simple rectangle", {900, 900});
  // With no listing, the fix text keeps only the count of sides and the measured total; there is
  // no "against about" part.
  unlisted.erase("listing");
  EXPECT_EQ(field(checkNamed(estimate(unlisted, kNoSettings), kLabel), "fix"),
            "2 of 4 sides measured: 1800 sf");

  // A typed total or the listing estimate itself is not a measurement to doubt.
  Json typed = measuredHouse("Simple rectangle", {500});
  // A typed total makes the source `override`, and then the coverage check is left out entirely
  // rather than passed.
  typed["wallOverride"] = 1000;
  EXPECT_TRUE(checkNamed(estimate(typed, kNoSettings), kLabel).is_null());
  // With no side measured, the walls come from the listing estimate and there is no coverage
  // check.
  EXPECT_TRUE(checkNamed(estimate(measuredHouse("L-shape", {}), kNoSettings), kLabel).is_null());
}

TEST(ExteriorEstimate, PreLeadBanHomesGetTheLeadSafeLine) {
  // Returns the lead-safe quantity together with the status of its check, so each case is one
  // comparison.
  const auto rrp = [](const Json& job) {
    const Json est = estimate(job, kNoSettings);
    return std::pair(est["q"]["rrp"].get<double>(),
                     checkNamed(est, "Lead-safe line on pre-1978 home")["status"].get<std::string>());
  };
  const Json listing1965 = {{"living", 1800}, {"year", 1965}};
  // A 1965 listing with no answer turns the line on (quantity 1) and the check passes.
  EXPECT_EQ(rrp({{"listing", listing1965}}), std::pair(1.0, std::string("OK")));
  // An explicit "N" on a pre-1978 home removes the line and flags the job.
  EXPECT_EQ(rrp({{"listing", listing1965}, {"answers", {{"rrp", "N"}}}}),
            std::pair(0.0, std::string("CHECK")));
  // The job's own `year` outranks the listing's, so 1990 makes the home not pre-1978: no line, and
  // nothing to flag.
  EXPECT_EQ(rrp({{"listing", listing1965}, {"year", 1990}}), std::pair(0.0, std::string("OK")));
  // 1978 itself is not before 1978, so no line is added.
  EXPECT_EQ(rrp({{"listing", {{"year", 1978}}}}), std::pair(0.0, std::string("OK")));
  // A "Y" answer adds the line even on a newer home.
  EXPECT_EQ(rrp({{"listing", {{"year", 1995}}}, {"answers", {{"rrp", "Y"}}}}),
            std::pair(1.0, std::string("OK")));
  // An override of 0 removes the line just as an "N" answer does, and the check flags it.
  EXPECT_EQ(rrp({{"listing", listing1965}, {"overrides", {{"rrp", 0}}}}),
            std::pair(0.0, std::string("CHECK")));

  const Json est = estimate({{"listing", listing1965}}, kNoSettings);
  // The lead-safe row sits at index 21 of the shipped line order; the `key` assertion guards that
  // position.
  const Json& line = est["lines"][21];
  EXPECT_EQ(line["key"], "rrp");
  EXPECT_EQ(line["hrs"], 1.9224);  // one job at 6 book hours, calibrated
  EXPECT_EQ(line["other"], 150);
  // The record reports the year it priced with, here taken from the listing.
  EXPECT_EQ(est["year"], 1965);
}

TEST(ExteriorEstimate, ConditionFactorsFollowEachLinesFlags) {
  // Every condition answer is set, so each line's multiple can be read as the product of the
  // factors its flags select.
  const Json job = wallsOnly({{"answers",
                               {{"stories", "2 story"},
                                {"substrate", "Cedar shake / shingle"},
                                {"prep", "Heavy"},
                                {"coats", "3 coats"},
                                {"color", "Dramatic change"},
                                {"season", "Late season (mid-Sep on)"},
                                {"trim", 100},
                                {"carp", 2},
                                {"access", "On the moon"}}}});
  const Json est = estimate(job, kNoSettings);
  EXPECT_EQ(est["factors"]["acc"], Json({{"lab", 1}, {"mat", 1}}));  // not a row: factor 1
  EXPECT_EQ(est["factors"]["sub"], Json({{"lab", 1.35}, {"mat", 1.30}}));
  const Json& walls = est["lines"][0];  // HPASC
  // The walls line multiplies six labor factors. Of these, 1.35 is the substrate's labor factor
  // (from `factors.sub`) and 1.20 is the season, as the carpentry line shows.
  EXPECT_DOUBLE_EQ(walls["mult"].get<double>(), 1.15 * 1.25 * 1 * 1.35 * (1.30 * 1.15) * 1.20);
  // Coating is 2,000 sf × the 0.55 rate × the material factors 1.30 (substrate), 1.45 and 1.15.
  EXPECT_DOUBLE_EQ(walls["coat"].get<double>(), 2000 * 0.55 * 1.30 * 1.45 * 1.15);
  EXPECT_EQ(walls["other"], 0);
  const Json& trim = est["lines"][3];  // HPA-C: no substrate factor
  // The same product as the walls line without the substrate's 1.35, because the trim line has no
  // substrate flag.
  EXPECT_DOUBLE_EQ(trim["mult"].get<double>(), 1.15 * 1.25 * 1 * (1.30 * 1.15) * 1.20);
  // Trim coating is 100 × the 0.10 rate × 1.45 × 1.15, without the substrate's material 1.30.
  EXPECT_DOUBLE_EQ(trim["coat"].get<double>(), 100 * 0.10 * 1.45 * 1.15);
  const Json& carp = est["lines"][19];  // no flags: the season alone
  EXPECT_DOUBLE_EQ(carp["mult"].get<double>(), 1.20);
  // Two carpentry units at 0.3204 book hours each, scaled by the season factor only.
  EXPECT_DOUBLE_EQ(carp["hrs"].get<double>(), 2 * 0.3204 * 1.20);
  EXPECT_DOUBLE_EQ(carp["other"].get<double>(), 20);
  EXPECT_EQ(carp["coat"], 0);
  // Better's coating is the lines' coating at a multiple of 1.
  EXPECT_DOUBLE_EQ(est["options"][1]["coat"].get<double>(), est["tot"]["coat"].get<double>());
}

TEST(ExteriorEstimate, LaborOnlyDropsMaterialButKeepsEquipment) {
  const Json job = {
      {"listing", {{"living", 2000}, {"stories", 2}}}, {"laborOnly", true}, {"answers", {{"lift", 2}}}};
  const Json est = estimate(job, kNoSettings);
  // Labor-only clears both the coating and the other material totals.
  EXPECT_EQ(est["tot"]["coat"], 0);
  EXPECT_EQ(est["tot"]["other"], 0);
  EXPECT_EQ(est["tot"]["equip"], 75 + 2 * 450);  // the wash's job charge and two lift days
  // The option's equipment adds the 650 base allowance on top of the lines' 975.
  EXPECT_EQ(est["options"][0]["equip"], 650 + 75 + 900);
  // Both per-sf checks turn to INFO on a labor-only job, so they do not flag it as cheap.
  EXPECT_EQ(checkNamed(est, "Price per wall sf above floor")["status"], "INFO");
  EXPECT_EQ(checkNamed(est, "Price per sf of home vs. local range")["status"], "INFO");
}

TEST(ExteriorEstimate, InHouseCrewPaysOvertimeOnLongDays) {
  // Shipped: 10-hour days, 5 a week, and the Alaska rule (overtime after 8
  // a day or 40 a week): 2 overtime hours a day, 10 a week.
  const Json est = estimate(wallsOnly({{"answers", {{"crew", "In-house employees"}}}}), kNoSettings);
  // 1.1 matches 40 straight hours plus 10 at time and a half, spread over a 50-hour week: 55 ÷ 50.
  EXPECT_DOUBLE_EQ(est["ot"]["factor"].get<double>(), 1.1);
  EXPECT_EQ(est["ot"]["ot"], 10);
  // The in-house rate is the base 30, times the overtime factor, times 1.18.
  EXPECT_DOUBLE_EQ(est["crewRate"].get<double>(), 30 * 1.1 * 1.18);
  const Json& last = est["checks"].back();
  EXPECT_EQ(last["label"], "Overtime in the labor cost");
  // The value is the overtime factor less 1, shown with the `pct` format.
  EXPECT_NEAR(last["value"].get<double>(), 0.1, 1e-12);
  EXPECT_EQ(last["fmt"], "pct");
  EXPECT_EQ(last["status"], "INFO");
  EXPECT_EQ(
      last["fix"],
      "10 overtime hours a week per painter are priced at overtime pay. Shorter days or a bigger crew avoid "
      "it");

  // A sub crew is never run through the overtime rule.
  const Json sub = estimate(wallsOnly({{"answers", {{"crew", "Backup sub crew"}}}}), kNoSettings);
  EXPECT_EQ(sub["ot"]["factor"], 1);
  EXPECT_EQ(sub["crewRate"], 45);
  // With no overtime, the extra check is not appended, so the list stays at the usual ten.
  EXPECT_EQ(sub["checks"].size(), 10u);

  // Eight-hour days earn no overtime, and an unknown crew prices as the primary sub crew.
  const Json eight =
      estimate(wallsOnly({{"answers", {{"crew", "In-house employees"}}}}), {{"labor", {{"hoursPerDay", 8}}}});
  // Eight-hour days over five days make 40 hours, which reaches neither the daily nor the weekly
  // limit.
  EXPECT_EQ(eight["ot"]["factor"], 1);
  EXPECT_EQ(eight["checks"].size(), 10u);
  // A crew name that matches no rate falls back to the $40 rate.
  EXPECT_EQ(estimate(wallsOnly({{"answers", {{"crew", "Cousin Vinny"}}}}), kNoSettings)["crewRate"], 40);
}

TEST(ExteriorEstimate, CommercialJobsCarryTheirOverheadLines) {
  // The presence of `commOH` turns on the project-management percent, the submittal hours and the
  // `ib` percent. Submittal hours are priced at the crew rate.
  const Json settings = {{"commOH", {{"pm", 0.05}, {"sub", 8}, {"ib", 0.025}}}};
  const Json better = estimate(wallsOnly(), settings)["options"][1];
  // direct 2,902: pm 145.10, submittals 8 h × $40 = 320; cost 3,797.10 + 465.10;
  // p1 = 4,262.20 ÷ (1 − 0.04 − 0.025 − 0.38) = 7,679.6 → 7,700.
  EXPECT_DOUBLE_EQ(better["pm"].get<double>(), 145.1);
  EXPECT_EQ(better["subm"], 320);
  EXPECT_DOUBLE_EQ(better["co"].get<double>(), 465.1);
  EXPECT_EQ(better["ibPct"], 0.025);
  EXPECT_EQ(better["price"], 7700);
  // `ib` is taken on the rounded price, not on the unrounded p1.
  EXPECT_DOUBLE_EQ(better["ib"].get<double>(), 7700 * 0.025);
  // Without `commOH`, the options carry no commercial keys at all, not zeros.
  EXPECT_FALSE(estimate(wallsOnly(), kNoSettings)["options"][1].contains("pm"));
}

TEST(ExteriorEstimate, OverridesReplaceScopeQuantitiesByKey) {
  // A numeric string, a number, a blank and an unknown key are mixed, to show how each kind of
  // override is read.
  const Json job = wallsOnly({{"overrides", {{"walls", "1000"}, {"fence", 300}, {"trim", ""}, {"nope", 5}}}});
  const Json est = estimate(job, kNoSettings);
  EXPECT_EQ(est["q"]["walls"], 1000);
  EXPECT_EQ(est["q"]["fence"], 300);
  EXPECT_EQ(est["q"]["trim"], 0);  // a blank override keeps the answer
  // An override for a key with no scope line is dropped rather than added to the quantities.
  EXPECT_FALSE(est["q"].contains("nope"));
  EXPECT_EQ(est["wallSf"], 2000);  // the wall total itself stays
}

TEST(ExteriorEstimate, MissingSettingsReadAsTheShippedOnes) {
  const Json job = {{"listing", {{"living", 2400}, {"stories", 1.5}, {"year", 1950}, {"siding", "T1-11"}}},
                    {"answers", {{"prep", "Heavy"}, {"shut", 4}}}};
  // The shipped groups, passed in explicitly, serve as the reference every partial or blank
  // settings record must equal.
  const Json shipped = estimate(job, defaultSettingsGroups());
  EXPECT_EQ(estimate(job, kNoSettings), shipped);
  EXPECT_EQ(estimate(job, nullptr), shipped);
  // An empty group, a blank rounding step and a null factors group each fall back to the shipped
  // values.
  EXPECT_EQ(estimate(job, {{"labor", Json::object()}, {"profit", {{"roundTo", ""}}}, {"factors", nullptr}}),
            shipped);
  // A short rate book is completed from the shipped one, row by row.
  EXPECT_EQ(estimate(job, {{"rateBook", {{{"key", "walls"}}}}}), shipped);

  Json changed = defaultSettingsGroups();
  // Raises the first rate row's hours from the shipped 0.0144 per sf to 0.02, so the total hours
  // must rise.
  changed["rateBook"][0]["hrs"] = 0.02;
  EXPECT_GT(estimate(job, changed)["tot"]["hrs"], shipped["tot"]["hrs"]);
}

TEST(ExteriorEstimate, ARoundingStepOfZeroPricesToTheDollar) {
  const Json est = estimate(wallsOnly(), {{"profit", {{"roundTo", 0}}}});
  EXPECT_EQ(est["options"][0]["price"], 5941);  // 5,940.74 up to the dollar
}

TEST(ExteriorEstimate, NeverThrowsOnMalformedInput) {
  // Jobs of every wrong type, including a length of "1e400" that overflows a double and a negative
  // height.
  const Json jobs[] = {
      nullptr,
      "a job",
      Json::array({1, 2}),
      {{"listing", "2000 sf"}, {"details", 7}, {"answers", Json::array()}, {"sides", "front"}},
      {{"listing", {{"living", {{"sf", 2000}}}, {"stories", Json::array({2})}, {"year", true}}},
       {"details", {{"garage", 3}, {"roof", nullptr}, {"pitch", "steep"}, {"shape", Json::object()}}},
       {"answers", {{"crew", 12}, {"stories", Json::array()}, {"lscr", "lots"}, {"crewSize", "0"}}},
       {"sides", Json::array({nullptr, "x", {{"len", "1e400"}, {"h", -9}}})},
       {"overrides", Json::array({1})},
       {"discount", "20%"},
       {"laborOnly", "maybe"}},
  };
  // Settings of wrong types and out-of-range values, such as a negative rounding step, a margin of
  // 2, and a rate book whose rows are null or strings.
  const Json settings[] = {
      nullptr,
      Json::array(),
      {{"labor", "cheap"}, {"profit", {{"roundTo", -5}, {"targetMargin", 2}}}},
      {{"rateBook", {nullptr, "x", {{"flags", 5}}}},
       {"tiers", Json::array({nullptr})},
       {"factors", {{"stories", {{"2 story"}}}}}},
      {{"labor", {{"ot", {{"mult", "x"}, {"daily", -1}}}, {"crewRates", Json::array()}}}},
  };
  for (const Json& job : jobs) {
    for (const Json& s : settings) {
      Json est;
      // ASSERT, so a throwing pair stops the loop here instead of going on to read fields of an
      // empty result.
      ASSERT_NO_THROW(est = estimate(job, s)) << job << s;
      // The answer the table gives is this record's text to the byte.
      EXPECT_EQ(estimateText(job, s).text, writeJson(est)) << job << s;
      ASSERT_EQ(est["options"].size(), 3u);
      for (const Json& o : est["options"]) {
        // Every tier's price must be a finite number, even when an input overflows or a divisor
        // comes out bad.
        EXPECT_TRUE(o["price"].is_number() && std::isfinite(o["price"].get<double>())) << job << s;
      }
    }
  }
}

// Written straight as text, the estimate is what the record it describes
// writes, for jobs that reach every part of it (commercial overhead, rate
// rows keyed by number, which a browser lists first) and with the members a
// caller leaves out gone whole.
TEST(ExteriorEstimate, ItsTextIsTheRecordsTextWithoutWhatIsLeftOut) {
  // A single measured side replaces the typed total, so the text also covers the `sides` output.
  Json measured =
      wallsOnly({{"sides", Json::array({{{"name", "Front"}, {"len", 40}, {"h", 18}, {"win", 4}}})}});
  measured.erase("wallOverride");
  // One rate row is keyed by the string "7", which a browser lists before the named keys.
  const Json settings[] = {
      kNoSettings,
      {{"commOH", {{"pm", 0.05}, {"sub", 12}, {"ib", 0.02}}}},
      {{"rateBook",
        Json::array({{{"key", "7"}, {"name", "Seven"}, {"hrs", 0.1}}, {{"key", "wash"}, {"hrs", 0.2}}})}},
  };
  const Json jobs[] = {Json::object(), wallsOnly(), measured,
                       wallsOnly({{"listing", {{"living", 2000}, {"year", 1960}}}, {"laborOnly", "Y"}})};
  // Keys taken out of the record to match what `Leave` drops from the text.
  const std::string leave[] = {"lines", "q", "lookup", "ready"};
  for (const Json& s : settings) {
    for (const Json& job : jobs) {
      Json est = estimate(job, s);
      EXPECT_EQ(estimateText(job, s).text, writeJson(est)) << job << s;
      // Erasing the keys from the record must give the same bytes as leaving them out while
      // writing.
      for (const std::string& key : leave) est.erase(key);
      EXPECT_EQ(estimateText(job, s, Leave(leave)).text, writeJson(est)) << job << s;
    }
  }
}

}  // namespace
}  // namespace qv::Engine
