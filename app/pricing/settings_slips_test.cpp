#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "foundation/json_text.h"
#include "foundation/record_field.h"
#include "pricing/exterior/exterior_estimate.h"
#include "pricing/price.h"
#include "pricing/price_test_jobs.h"
#include "pricing/rooms/paint_test_rooms.h"
#include "pricing/rooms/trades.h"
#include "records/settings.h"
#include "records/trades/exterior_defaults.h"

// Every number a contractor can type in the settings, mistyped: the prices
// stay finite numbers, and a figure the engines divide by reads as its
// starting value or raises a CHECK, never a quiet drop of a cost.
namespace qv {
namespace {

using Pointer = Json::json_pointer;

// The shipped settings the exterior house and the interior painting job read.
Json shippedSettings() {
  Json s = Records::defaultSettings();
  for (const auto& [group, value] : Engine::defaultSettingsGroups().items()) s[group] = value;
  Json paint = s["trades"]["paint"];
  s["trades"] = {{"paint", paint}};
  return s;
}

void numbersIn(const Json& v, const std::string& at, std::vector<std::string>& out) {
  if (v.is_number()) out.push_back(at);
  if (v.is_object()) {
    for (const auto& [key, item] : v.items()) numbersIn(item, at + "/" + key, out);
  }
  if (v.is_array()) {
    for (size_t i = 0; i < v.size(); ++i) numbersIn(v[i], at + "/" + std::to_string(i), out);
  }
}

Json paintJob() {
  return {{"trade", "paint"},
          {"rooms",
           {Trades::paintedRoom("Living", 14, 12, 9, {{"doors", 2}, {"wins", 3}}),
            Trades::paintedRoom("Hall", 10, 4, 8, {{"doors", 1}})}}};
}

struct Priced {
  const char* engine;
  Json job;
  Json (*estimate)(const Json& job, const Json& settings);
};

const Priced kJobs[] = {
    {"exterior", Price::testing::house(),
     [](const Json& j, const Json& s) { return Engine::estimate(j, s); }},
    {"paint", paintJob(), [](const Json& j, const Json& s) { return Trades::estimate(j, s); }},
};

std::set<std::string> flagged(const Json& est) {
  std::set<std::string> out;
  for (const Json& c : est["checks"]) {
    if (c["status"] == "CHECK") out.insert(textOf(c["label"]));
  }
  return out;
}

bool raisesCheck(const Json& est, const Json& base) {
  const std::set<std::string> before = flagged(base);
  for (const std::string& label : flagged(est)) {
    if (!before.count(label)) return true;
  }
  return false;
}

// The settings the engines divide by. A share may be 0 (no sales cost, no
// margin); a divisor may not.
struct Divisor {
  const char* path;
  bool zeroIsAnAnswer;
};
const Divisor kDivisors[] = {
    {"/labor/hoursPerDay", false},
    {"/labor/crewSize", false},
    {"/costs/salesPct", true},
    {"/profit/targetMargin", true},
    {"/profit/walkAwayMargin", true},
    {"/trades/paint/hpd", false},
    {"/trades/paint/crew", false},
    {"/trades/paint/akf", false},
    {"/trades/paint/sales", true},
    {"/trades/paint/margin", true},
    {"/trades/paint/walk", true},
    {"/trades/paint/paintAssump/lfPerGal", false},
    {"/trades/paint/paintDefaults/0/coverage", false},
    {"/trades/paint/paintDefaults/2/coverage", false},
    {"/trades/paint/paintDefaults/3/coverage", false},
};

TEST(SettingsSlips, PricesStayFiniteAndDivisorsFallBackOrFlag) {
  const Json shipped = shippedSettings();
  std::vector<std::string> paths;
  numbersIn(shipped, "", paths);
  const std::set<std::string> all(paths.begin(), paths.end());
  for (const Divisor& d : kDivisors) ASSERT_TRUE(all.count(d.path)) << d.path << " is no shipped setting";

  std::vector<Json> base;
  for (const Priced& p : kJobs) {
    base.push_back(p.estimate(p.job, shipped));
    ASSERT_GT(base.back()["options"][1]["price"].get<double>(), 0) << p.engine;
  }
  const Json slips[] = {0, -1, "", "abc", 1e308};
  for (const std::string& path : paths) {
    const Pointer at(path);
    const Divisor* divisor = [&]() -> const Divisor* {
      for (const Divisor& d : kDivisors) {
        if (path == d.path) return &d;
      }
      return nullptr;
    }();
    for (const Json& slip : slips) {
      Json settings = shipped;
      settings[at] = slip;
      for (size_t j = 0; j < std::size(kJobs); ++j) {
        const Json est = kJobs[j].estimate(kJobs[j].job, settings);
        const std::string what = path + " = " + writeJson(slip) + " (" + kJobs[j].engine + ")";
        for (const Json& o : est["options"]) {
          for (const char* key : {"price", "list", "walkAway", "deposit", "gp", "gm"}) {
            ASSERT_TRUE(o[key].is_number() && std::isfinite(o[key].get<double>())) << what << ": " << key;
          }
        }
        if (!divisor || (slip == 0 && divisor->zeroIsAnAnswer)) continue;
        EXPECT_TRUE(est["options"] == base[j]["options"] || raisesCheck(est, base[j])) << what;
      }
    }
  }
}

// A cost too large to hold is no price: the options read $0 and a CHECK
// says which settings to look at.
TEST(SettingsSlips, AnOverflowingCostIsFlagged) {
  Json settings = shippedSettings();
  settings["costs"]["contingency"] = 1e308;
  settings["trades"]["paint"]["cont"] = 1e308;
  for (const Priced& p : kJobs) {
    const Json est = p.estimate(p.job, settings);
    EXPECT_EQ(est["options"][1]["price"], 0) << p.engine;
    EXPECT_EQ(est["checks"][0]["label"], "Every option has a price") << p.engine;
    EXPECT_EQ(est["checks"][0]["status"], "CHECK") << p.engine;
    EXPECT_EQ(est["ready"], false) << p.engine;
  }
}

// What a job says it is priced with is read by the same rule: a crew of
// none or a paint that covers nothing falls back to the settings.
TEST(SettingsSlips, JobFiguresTheEnginesDivideByFallBack) {
  const Json settings = shippedSettings();
  const struct {
    size_t job;
    const char* path;
  } cases[] = {{0, "/answers/crewSize"}, {1, "/answers/crewsz"}, {1, "/paints/0/coverage"}};
  for (const auto& c : cases) {
    const Priced& p = kJobs[c.job];
    const Json base = p.estimate(p.job, settings);
    for (const Json& slip : {Json(0), Json(-2), Json("abc"), Json(1e308)}) {
      Json job = p.job;
      job[Pointer(c.path)] = slip;
      const Json est = p.estimate(job, settings);
      EXPECT_EQ(est["options"], base["options"]) << c.path << " = " << writeJson(slip);
      EXPECT_EQ(est["crewDays"], base["crewDays"]) << c.path << " = " << writeJson(slip);
    }
  }
}

// A discount saved out of range before the field refused one (an old job,
// an edited backup) prices between nothing and the list price, and all of it
// off is flagged.
TEST(SettingsSlips, ASavedDiscountIsHeldBetweenNoneAndAll) {
  const Json settings = shippedSettings();
  for (const Priced& p : kJobs) {
    const Json base = p.estimate(p.job, settings);
    for (const double discount : {1.5, -0.05}) {
      Json job = p.job;
      job["discount"] = discount;
      const Json est = p.estimate(job, settings);
      for (const Json& o : est["options"]) {
        EXPECT_GE(o["price"].get<double>(), 0) << p.engine << " " << discount;
        EXPECT_LE(o["price"].get<double>(), o["list"].get<double>()) << p.engine << " " << discount;
      }
      if (discount > 1) {
        EXPECT_TRUE(raisesCheck(est, base)) << p.engine;
      }
    }
  }
}

}  // namespace
}  // namespace qv
