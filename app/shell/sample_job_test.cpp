/*
 * Checks that the sample job is an exterior job marked as the sample and stamped from the fixed
 * clock in kEnv, and that the exterior engine with the shipped settings prices it as a ready
 * estimate.
 */
#include <gtest/gtest.h>

#include "pricing/exterior/exterior_estimate.h"
#include "records/settings.h"
#include "shell/shell.h"

namespace qv {
namespace {

const Json kEnv = {{"now", 1794582000000}, {"today", "2026-11-13"}, {"random", {0.1, 0.2, 0.3, 0.4}}};

TEST(SampleJob, IsAMarkedExteriorJobOfTheClocksDay) {
  const Json job = Shell::sampleJob(kEnv);
  EXPECT_EQ(job["trade"], "exterior");
  EXPECT_EQ(job["sample"], true);
  EXPECT_EQ(job["id"].get<std::string>().rfind("job-", 0), 0u);
  EXPECT_EQ(job["created"], "2026-11-13T15:00:00.000Z");
  EXPECT_EQ(job["date"], "2026-11-13");
  EXPECT_EQ(job["customer"].get<std::string>().rfind("Sample: ", 0), 0u);
  EXPECT_NE(job["phone"].get<std::string>().find("555"), std::string::npos);
  EXPECT_EQ(job["listing"]["address"], job["address"]);
  // The blank exterior job the sample starts from carries seven sides.
  EXPECT_EQ(job["sides"].size(), 7u);
  EXPECT_NE(job["notes"]["timeline"], "");
  EXPECT_NE(job["notes"]["colors"], "");
}

// The rate book is calibrated on this house: two painters, four ten-hour days.
TEST(SampleJob, PricesAsTheCalibrationHouse) {
  const Json est = Engine::estimate(Shell::sampleJob(kEnv), Records::defaultSettings());
  EXPECT_EQ(est["wallSource"], "estimate");
  EXPECT_EQ(est["sel"]["stories"], "2 story");
  EXPECT_EQ(est["sel"]["color"], "Moderate change");
  EXPECT_EQ(est["q"]["deck"], 200);
  EXPECT_EQ(est["q"]["rail"], 40);
  // Two painters working four ten-hour days make 80 hours; the test allows 4 hours either way.
  EXPECT_NEAR(est["tot"]["hrs"].get<double>(), 80, 4);
  EXPECT_EQ(est["ready"], true);
}

}  // namespace
}  // namespace qv
