#include "pricing/exterior/property_lookup.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/spreadsheet.h"

namespace qv::Engine {
namespace {

Lookup lookupOf(const Json& job) {
  return lookup(job, ExteriorSettings(Json::object()));
}

TEST(PropertyLookup, EstimatesATwoStoryHouseFromItsListing) {
  const Lookup h =
      lookupOf({{"listing", {{"living", 2000}, {"stories", 2}, {"year", 1965}, {"siding", "vinyl"}}}});
  // Worked by hand with the shipped shape: simple rectangle, gable roof with
  // a 6/12 pitch, 9 ft stories, a two-stall attached garage.
  const double perimeter = 4 * std::sqrt(1000.0) * 1.03;  // 130.29
  EXPECT_EQ(h.footprint, 1000);
  EXPECT_DOUBLE_EQ(h.perimeter, perimeter);
  EXPECT_EQ(h.wallHeight, 18);
  EXPECT_EQ(h.estWindows, 16);
  EXPECT_EQ(h.estDoors, 2);
  // main 2,345.15 + gables 25 × 6.25 = 156.25 + garage 48 × 9 = 432
  EXPECT_DOUBLE_EQ(h.grossWall, perimeter * 18 + 156.25 + 432);
  // less (16 × 15 + 2 × 21) × 0.5 = 141 openings: 2,792.4 to the nearest 10.
  EXPECT_EQ(h.wallSf, 2790);
  // short side √(1000 ÷ 1.6) = 25; eave 130.29 − 2 × 25 = 80.29; rise 12.5 × 6 ÷ 12 = 6.25
  EXPECT_EQ(h.soffit, 120);  // 80.29 × 1.5
  EXPECT_EQ(h.fascia, 136);  // 80.29 + 4 × √(12.5² + 6.25²)
  EXPECT_EQ(h.trim, 238);    // 6 corners × 18 + the band around 130.29
  EXPECT_EQ(h.wtrim, 16);
  EXPECT_EQ(h.doors, 2);
  EXPECT_EQ(h.gdoor, 1);
  EXPECT_EQ(h.gutter, 152);  // 80.29 + 4 × 18
  EXPECT_EQ(h.caulk, 296);   // 16 × 16 + 2 × 20
  EXPECT_EQ(h.stories, "2 story");
  EXPECT_EQ(h.substrate, "Vinyl / metal siding");
  EXPECT_EQ(h.year, 1965);
}

TEST(PropertyLookup, HouseShapeAnswersChangeTheEstimate) {
  const Json listing = {{"living", 1600}, {"stories", 1}};
  const auto with = [&](const Json& details) {
    return lookupOf({{"listing", listing}, {"details", details}});
  };
  const Lookup base = with(Json::object());
  // footprint 1,600, perimeter 4 × 40 × 1.03 = 164.8, short side 31.62
  EXPECT_DOUBLE_EQ(base.perimeter, 164.8);

  const Lookup hip = with({{"roof", "Hip"}});
  EXPECT_EQ(hip.fascia, 165);  // the whole perimeter, no gable rakes
  EXPECT_EQ(hip.soffit, 247);  // 164.8 × 1.5
  EXPECT_LT(hip.grossWall, base.grossWall);

  const Lookup none = with({{"garage", "None"}});
  EXPECT_EQ(none.gdoor, 0);
  EXPECT_DOUBLE_EQ(base.grossWall - none.grossWall, 48 * 9);

  const Lookup unpainted = with({{"garage", "Detached"}, {"paintDetached", "N"}});
  EXPECT_EQ(unpainted.gdoor, 0);
  EXPECT_DOUBLE_EQ(unpainted.grossWall, none.grossWall);

  const Lookup painted = with({{"garage", "Detached"}, {"stalls", 3}});
  EXPECT_EQ(painted.gdoor, 2);
  EXPECT_DOUBLE_EQ(painted.grossWall - none.grossWall, 2 * 60 * 9 + 24 * 6);

  const Lookup complex = with({{"shape", "Complex"}, {"garage", "None"}});
  EXPECT_DOUBLE_EQ(complex.perimeter, 4 * 40 * 1.3);
  EXPECT_EQ(complex.trim, 90);  // 10 corners × 9 ft, no band on one story

  const Lookup calibrated = with({{"calibration", "0.5"}, {"daylight", 4}});
  EXPECT_EQ(calibrated.wallHeight, 13);
  EXPECT_EQ(calibrated.wallSf, ROUND((calibrated.grossWall - (13 * 15 + 2 * 21) * 0.5) * 0.5 / 10) * 10);
}

TEST(PropertyLookup, NoLivingAreaMeansNoWallEstimate) {
  // Typed "2,000" is not a number to the reader either.
  for (const Json& living : {Json(""), Json(0), Json(-1500), Json("2,000"), Json(nullptr)}) {
    const Lookup l = lookupOf({{"listing", {{"living", living}}}});
    EXPECT_EQ(l.wallSf, 0) << living;
    EXPECT_EQ(l.estWindows, 0) << living;
    EXPECT_EQ(l.estDoors, 0) << living;
    EXPECT_EQ(l.footprint, 0) << living;
    EXPECT_EQ(l.year, "") << living;
    EXPECT_EQ(l.stories, "1 story") << living;
  }
  EXPECT_EQ(lookupOf("not a job").wallSf, 0);
}

}  // namespace
}  // namespace qv::Engine
