/*
 * Tests the sold-price lock on an exterior house with Good, Better and Best options. The tests
 * cover: what the lock keeps, dropping it when the job leaves Sold, holding the price through a
 * wage change, the note the Price step shows, overlay matching by name then position, a pricer
 * that throws, carrying the lock into Done, taking a signed copy, rebuilding with today's price,
 * and the start-up pass.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "pricing/price.h"
#include "pricing/price_test_jobs.h"

namespace qv::Price {
namespace {

using testing::kEnv;
// An empty settings object, used where a test does not care about the settings.
const Json kNoSettings = Json::object();

Json house(Json extra = Json::object()) {
  Json job = {{"id", "job-1"},
              {"trade", "exterior"},
              {"status", "Estimate"},
              {"sold", {{"option", "Better"}}},
              {"listing", {{"living", 2000}, {"stories", 2}}}};
  // Extra keys replace the base fields, for example to set the status, trade or sample flag.
  for (const auto& [k, v] : extra.items()) job[k] = v;
  return job;
}

Json wages(double crewRate) {
  // Only the primary crew rate varies between the tests; the backup crew stays at 45.
  return {{"labor", {{"crewRates", {{"Primary sub crew", crewRate}, {"Backup sub crew", 45}}}}}};
}

Json sold(const Json& settings = kNoSettings) {
  // Selling through setStatus stamps both the sold date and the lock with kEnv's today.
  return setStatus(house(), "Sold", settings, kEnv);
}

TEST(SoldLock, TakenWithEveryOptionsMoneyAndTax) {
  const Json taxed = {{"tax", {{"mode", "materials"}, {"rate", 0.08}}}};
  const Json job = sold(taxed);
  EXPECT_EQ(job["status"], "Sold");
  EXPECT_EQ(job["sold"]["date"], "2026-11-13");
  const Json& lock = job["sold"]["lock"];
  EXPECT_EQ(lock["at"], "2026-11-13");
  const Json est = estimate(house(), taxed, kEnv);
  ASSERT_EQ(lock["opts"].size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const Json& o = est["options"][i];
    const Json& e = lock["opts"][i];
    EXPECT_EQ(e["name"], o["name"]);
    EXPECT_EQ(e["price"], o["price"]);
    EXPECT_EQ(e["deposit"], o["deposit"]);
    // lockedOption leaves out text fields such as desc and warranty.
    EXPECT_FALSE(e.contains("desc"));
    EXPECT_FALSE(e.contains("warranty"));
    EXPECT_DOUBLE_EQ(e["taxLock"].get<double>(), taxOf(o, "exterior", taxed));
  }
  // The rate goes up; the sold job keeps the tax it was sold with.
  const Json higher = {{"tax", {{"mode", "materials"}, {"rate", 0.1}}}};
  const Json later = estimate(job, higher, kEnv);
  // Pricing the sold job at a 10% rate still gives the tax locked at 8%.
  EXPECT_DOUBLE_EQ(taxOf(later["options"][1], "exterior", higher), lock["opts"][1]["taxLock"].get<double>());
}

TEST(SoldLock, LeavingSoldDropsTheLockAndRepricesLikeAnyJob) {
  const Json before = sold(wages(40));
  const Json back = setStatus(before, "Estimate", wages(60), kEnv);
  EXPECT_FALSE(back["sold"].contains("lock"));
  const Json est = estimate(back, wages(60), kEnv);
  EXPECT_FALSE(est.contains("locked"));
  EXPECT_FALSE(est.contains("liveOpts"));
  // Once unlocked, it prices exactly like a house that was never sold.
  EXPECT_EQ(est["options"], estimate(house(), wages(60), kEnv)["options"]);
}

TEST(SoldLock, WageRiseAfterTheSaleKeepsTheSoldPrice) {
  const Json job = sold(wages(40));
  const Json then = estimate(house(), wages(40), kEnv);
  // The sold job is priced after the crew rate rises from 40 to 60.
  const Json now = estimate(job, wages(60), kEnv);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(now["options"][i]["price"], then["options"][i]["price"]);
    // The overlay keeps the sold price, and liveOpts shows the higher price today's wages give.
    EXPECT_GT(now["liveOpts"][i]["price"].get<double>(), then["options"][i]["price"].get<double>());
  }
  EXPECT_EQ(now["locked"], job["sold"]["lock"]);

  const Json note = step(job, wages(60), kEnv)["lock"];
  const std::string text = note["text"];
  // rfind at position 0 checks that the text starts with this prefix.
  EXPECT_EQ(text.rfind("Sold at $", 0), 0u) << text;
  EXPECT_NE(text.find("(Better), kept since Nov 13, 2026."), std::string::npos) << text;
  const std::string detail = note["detail"];
  EXPECT_NE(detail.find("With today's settings and quantities this job would price at $"), std::string::npos);
  EXPECT_NE(detail.find(" (+$"), std::string::npos) << detail;
  EXPECT_EQ(note["button"], "Use today's price instead");

  // Same settings as sold: nothing to move to.
  const Json same = step(job, wages(40), kEnv)["lock"];
  // When today's price equals the locked one, the detail is fixed text and no button is offered.
  EXPECT_EQ(same["detail"],
            "Invoices, milestones and job cost use this price. Changes to your settings won't move it.");
  EXPECT_FALSE(same.contains("button"));

  // A wage cut shows the difference with a minus sign.
  const std::string lower = step(job, wages(30), kEnv)["lock"]["detail"];
  // The minus sign here is the Unicode minus, not a hyphen.
  EXPECT_NE(lower.find(" (\u2212$"), std::string::npos) << lower;
}

TEST(SoldLock, OverlaysByNameThenByPosition) {
  Json job = house({{"status", "Sold"}});
  job["sold"]["lock"] = {{"at", "2026-01-02"},
                         {"opts", {{{"name", "Best"}, {"price", 3}}, {{"name", "Good"}, {"price", 1}}}}};
  Json est = estimate(job, kNoSettings, kEnv);
  EXPECT_EQ(est["options"][0]["price"], 1);  // Good, by name
  EXPECT_EQ(est["options"][2]["price"], 3);  // Best, by name
  // Better has no name match, so it takes the entry at position 1: Good's price of 1, with its own
  // name kept.
  EXPECT_EQ(est["options"][1]["price"], 1);  // Better: no name match, the entry at its position
  EXPECT_EQ(est["options"][1]["name"], "Better");

  job["sold"]["lock"]["opts"] = {{{"name", "A"}, {"price", 10}}, {{"name", "B"}, {"price", 20}}};
  est = estimate(job, kNoSettings, kEnv);
  EXPECT_EQ(est["options"][0]["price"], 10);
  EXPECT_EQ(est["options"][0]["name"], "Good");
  EXPECT_EQ(est["options"][1]["price"], 20);
  // Position 2 lies past both entries, so nothing is overlaid.
  EXPECT_NE(est["options"][2]["price"], 20);  // nothing at its position: today's numbers

  // A lock on a job that is no longer sold is not applied.
  job["status"] = "Sent";
  // applyLock acts only on Sold or Done jobs.
  EXPECT_FALSE(estimate(job, kNoSettings, kEnv).contains("locked"));
}

TEST(SoldLock, PricingThatThrowsLeavesNoLockButChangesTheStatus) {
  const Pricer broken = [](const Json&, const Json&, const Json&) -> Json {
    throw std::runtime_error("no engine");
  };
  // The broken pricer stands in for any pricing failure during the status change.
  const Json job = setStatus(house(), "Sold", kNoSettings, kEnv, broken);
  EXPECT_EQ(job["status"], "Sold");
  EXPECT_EQ(job["sold"]["date"], "2026-11-13");
  EXPECT_FALSE(job["sold"].contains("lock"));
}

TEST(SoldLock, KeptAcrossSoldAndDoneAndFromTheSignedCopy) {
  const Json job = sold(wages(40));
  // Moving to Done later, with higher wages, keeps both the lock and the first sold date.
  const Json done = setStatus(job, "Done", wages(60), {{"today", "2027-01-05"}});
  EXPECT_EQ(done["sold"]["lock"], job["sold"]["lock"]);
  EXPECT_EQ(done["sold"]["date"], "2026-11-13");

  const Json signedLock = {{"at", "2026-10-01"}, {"opts", {{{"name", "Better"}, {"price", 7777}}}}};
  const Json fromSigned = lockSold(house({{"status", "Sold"}}), kNoSettings, kEnv, signedLock);
  // The signed copy's options are taken as they are; only "at" is restamped with today.
  EXPECT_EQ(fromSigned["sold"]["lock"]["opts"], signedLock["opts"]);
  EXPECT_EQ(fromSigned["sold"]["lock"]["at"], "2026-11-13");

  EXPECT_FALSE(
      lockSold(house({{"status", "Sold"}, {"trade", "simple"}}), kNoSettings, kEnv)["sold"].contains("lock"));
}

TEST(SoldLock, UseTodaysPriceBuildsFromTodaysNumbersNotTheSignedCopy) {
  const Json signedLock = {{"at", "2026-10-01"}, {"opts", {{{"name", "Better"}, {"price", 7777}}}}};
  const Json job = lockSold(house({{"status", "Sold"}}), wages(60), kEnv, signedLock);
  // Dropping the lock forces a fresh price from today's numbers; the signed copy's 7777 is not
  // reused.
  const Json out = useTodaysPrice(job, wages(60), {{"today", "2026-12-01"}});
  const Json today = estimate(house(), wages(60), kEnv);
  EXPECT_EQ(out["job"]["sold"]["lock"]["at"], "2026-12-01");
  EXPECT_EQ(out["job"]["sold"]["lock"]["opts"][1]["price"], today["options"][1]["price"]);
  const Json note = step(out["job"], wages(60), kEnv)["lock"];
  // The new lock equals today's price, so there is nothing to switch to and no button.
  EXPECT_FALSE(note.contains("button"));
  const std::string notice = out["notice"];
  EXPECT_EQ(notice.rfind("Sold price is now $", 0), 0u);
  EXPECT_NE(notice.find(", kept from today."), std::string::npos);
}

TEST(SoldLock, StartUpLocksSoldJobsThatHaveNone) {
  const Json locked = sold();
  // Only a and b qualify: c is a sample, d is simple, e is not sold, and the last already has a
  // lock.
  const Json jobs = {house({{"id", "a"}, {"status", "Sold"}}),
                     house({{"id", "b"}, {"status", "Done"}}),
                     house({{"id", "c"}, {"status", "Sold"}, {"sample", true}}),
                     house({{"id", "d"}, {"status", "Sold"}, {"trade", "simple"}}),
                     house({{"id", "e"}, {"status", "Sent"}}),
                     locked};
  const Json changed = lockAtStart(jobs, kNoSettings, kEnv);
  ASSERT_EQ(changed.size(), 2u);
  EXPECT_EQ(changed[0]["id"], "a");
  EXPECT_EQ(changed[1]["id"], "b");
  for (const Json& j : changed) EXPECT_EQ(j["sold"]["lock"]["at"], "2026-11-13");
}

}  // namespace
}  // namespace qv::Price
