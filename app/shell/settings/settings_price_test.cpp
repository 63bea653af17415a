#include <gtest/gtest.h>

#include "foundation/record_field.h"
#include "pricing/price.h"
#include "pricing/price_test_jobs.h"
#include "shell/settings/settings_form.h"

// A rate typed on the Settings tab reaches the exterior price: a crew rate,
// and a custom line once it is named and priced.
namespace qv::SettingsForm {
namespace {

using Price::testing::house;
using Price::testing::kEnv;

double better(const Json& job, const Json& settings) {
  return N(Price::estimate(job, settings, kEnv)["options"][1]["price"]);
}

TEST(SettingsPrice, ACrewRateChangesTheExteriorPrice) {
  const Json job = house();
  const Json dearer = set(Json::object(), "labor.crewRates.Primary sub crew", 60);
  EXPECT_GT(better(job, dearer), better(job, Json::object()));
}

TEST(SettingsPrice, ANamedPricedCustomLineAddsToTheExteriorPrice) {
  const Json job = house({{"answers", {{"cust0", 10}}}});
  Json s = set(Json::object(), "rateBook.24.name", "Deck boxes");
  s = set(s, "rateBook.24.hrs", 1);
  s = set(s, "rateBook.24.mat", 25);
  const Json est = Price::estimate(job, s, kEnv);
  EXPECT_GT(better(job, s), better(job, Json::object()));
  bool named = false;
  for (const Json& line : est["lines"]) {
    if (line["key"] == "cust0") {
      named = line["name"] == "Deck boxes";
      EXPECT_GT(N(line["other"]) + N(line["coat"]), 0);
    }
  }
  EXPECT_TRUE(named);
}

}  // namespace
}  // namespace qv::SettingsForm
