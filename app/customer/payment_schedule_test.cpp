/*
 * Tests the payment schedule, the choice of billing mode, the default and work-based milestone
 * lists, the milestone editor and the proposal panel's milestone rows. The table test runs
 * schedule on a bare option with a price and a deposit for each job. It checks names, amounts and
 * that the amounts round to the price. The other tests call msDefault, msForWork, editMilestones
 * and proposalPanel directly and compare fixed names, shares and texts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "customer/billing.h"
#include "customer/billing_screens.h"
#include "customer/billing_test_jobs.h"
#include "foundation/spreadsheet.h"

namespace qv::Billing {
namespace {

// Builds a milestone list in the job's shape from (name, share) pairs.
Json milestones(std::vector<std::pair<std::string, double>> list) {
  Json out = Json::array();
  for (const auto& [name, pct] : list) out.push_back({{"name", name}, {"pct", pct}});
  return out;
}

struct ScheduleCase {
  const char* what;
  double price, deposit;
  Json job;
  std::vector<std::string> names;
  std::vector<double> amounts;
};

TEST(Schedule, PaymentsByModeAlwaysSumToThePrice) {
  const Json four = milestones({{"Deposit at signing", 0.3}, {"Prep", 0.3}, {"Paint", 0.3}, {"Walk", 0.1}});
  // For "shares adding to 90%" the first payment is 0.3 × 10,000 = 3000. The remaining 7000 splits
  // by B's 0.3 and C's 0.2 out of 0.6, giving 3500 and 2333, and D takes 7000 − 5833 = 1167.
  const ScheduleCase cases[] = {
      {"deposit above the first share",
       10000,
       4000,
       {{"trade", "exterior"}, {"billing", "milestones"}, {"milestones", four}},
       {"Deposit at signing", "Prep", "Paint", "Walk"},
       {4000, 2571, 2571, 858}},
      {"shares adding to 90%",
       10000,
       0,
       {{"trade", "exterior"},
        {"billing", "milestones"},
        {"milestones", milestones({{"A", 0.3}, {"B", 0.3}, {"C", 0.2}, {"D", 0.1}})}},
       {"A", "B", "C", "D"},
       {3000, 3500, 2333, 1167}},
      {"deposit mode without a deposit", 5000, 0, {{"trade", "exterior"}}, {"Payment on completion"}, {5000}},
      {"deposit mode",
       5000,
       1500,
       {{"trade", "exterior"}},
       {"Deposit at signing", "Balance on completion"},
       {1500, 3500}},
      {"a deposit above the price is capped",
       800,
       900,
       {{"trade", "exterior"}, {"billing", "milestones"}, {"milestones", four}},
       {"Deposit at signing", "Prep", "Paint", "Walk"},
       {800, 0, 0, 0}},
      {"no milestone says anything",
       5000,
       0,
       {{"trade", "exterior"}, {"billing", "milestones"}, {"milestones", milestones({{"", 0}})}},
       {"Payment in full"},
       {5000}},
      {"unnamed milestones",
       1000,
       0,
       {{"trade", "exterior"}, {"billing", "milestones"}, {"milestones", milestones({{"", 0.5}, {"", 0.5}})}},
       {"Deposit at signing", "Payment 2"},
       {500, 500}},
      {"other shares all 0 share equally",
       900,
       300,
       {{"trade", "exterior"},
        {"billing", "milestones"},
        {"milestones", milestones({{"A", 0.3}, {"B", 0}, {"C", 0}})}},
       {"A", "B", "C"},
       {300, 300, 300}},
  };
  for (const auto& c : cases) {
    // Settings and estimate are empty objects, so only the job's own billing and milestones, and
    // its trade, decide the mode and the list.
    const Json s =
        schedule({{"price", c.price}, {"deposit", c.deposit}}, c.job, Json::object(), Json::object());
    ASSERT_EQ(s.size(), c.names.size()) << c.what;
    double sum = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      EXPECT_EQ(s[i]["name"], c.names[i]) << c.what;
      EXPECT_DOUBLE_EQ(s[i]["amount"].get<double>(), c.amounts[i]) << c.what << " payment " << i;
      sum += s[i]["amount"].get<double>();
    }
    // Rounded to cents, the amounts must sum to the price in every case, including the capped
    // deposit, where the later payments are all 0.
    EXPECT_DOUBLE_EQ(Engine::ROUND(sum, 2), c.price) << c.what;
  }
}

TEST(Schedule, BillingModeFollowsTheJobTheTradeThenTheSetting) {
  // By these expectations a "simple" trade always bills by deposit. A job's own billing beats its
  // trade's default (bath defaults to milestones), and a trade with no default follows
  // settings.forms.billing, then deposit.
  const Json byMilestone = {{"forms", {{"billing", "milestones"}}}};
  EXPECT_EQ(billingOf({{"trade", "simple"}, {"billing", "milestones"}}, byMilestone), "deposit");
  EXPECT_EQ(billingOf({{"trade", "bath"}}, Json::object()), "milestones");
  EXPECT_EQ(billingOf({{"trade", "bath"}, {"billing", "deposit"}}, Json::object()), "deposit");
  EXPECT_EQ(billingOf({{"trade", "paint"}}, byMilestone), "milestones");
  EXPECT_EQ(billingOf({{"trade", "paint"}}, Json::object()), "deposit");
}

TEST(Milestones, DefaultsComeFromSavedThenWorkThenBuiltIn) {
  const Json saved = {
      {"milestones", {{"paint", Json::array({Json::array({"Start", 0.5}), Json::array({"End", 0.5})})}}}};
  EXPECT_EQ(msDefault({{"trade", "paint"}}, saved, Json::object())[0]["name"], "Start");
  EXPECT_EQ(msDefault({{"trade", "paint"}}, Json::object(), Json::object())[1]["name"],
            "Prep and first coat complete");
  EXPECT_EQ(msDefault({{"trade", "nope"}}, Json::object(), Json::object()), msBuiltIn("paint"));
  // A rough job's estimate that can't be computed has no lines: the built-in list.
  EXPECT_EQ(msDefault({{"trade", "rough"}}, Json::object(), Json::object()), msBuiltIn("rough"));
}

struct WorkCase {
  const char* trade;
  Json lines;
  const char* permit;
  std::vector<std::string> names;
  std::vector<double> pcts;
};

TEST(Milestones, NamedForTheWorkInTheJob) {
  // Quantity defaults to 1. A 0 quantity, like "Demo wall" in the second case, is expected to
  // leave that work out of the names.
  const auto line = [](const char* name, double qty = 1) { return Json{{"name", name}, {"qty", qty}}; };
  const WorkCase cases[] = {
      {"rough",
       {line("Demo wall"), line("Slab 4in"), line("Rafters 2x8"), line("Wall batts R-15")},
       "Y",
       {"Deposit at signing", "Demo and concrete complete",
        "Framing complete (inspection passed if required)", "Insulation inspection & walk-through"},
       {0.3, 0.3, 0.3, 0.1}},
      {"rough",
       {line("Footing"), line("Demo wall", 0), line("Rigid foam")},
       "N",
       {"Deposit at signing", "Concrete complete", "Insulation complete & walk-through"},
       {0.3, 0.6, 0.1}},
      {"finish",
       {line("Door slab"), line("Crown moulding"), line("Shiplap wall")},
       "",
       {"Deposit at signing", "Doors installed", "Trim installed", "Punch list & walk-through"},
       {0.3, 0.3, 0.3, 0.1}},
      {"finish",
       {line("Display bay"), line("Shiplap wall")},
       "",
       {"Deposit at signing", "Casework installed", "Work installed", "Punch list & walk-through"},
       {0.3, 0.3, 0.3, 0.1}},
      {"tile",
       {line("Floor tile"), line("SHOWER PAN liner")},
       "",
       {"Deposit at signing", "Prep and waterproofing complete", "Tile set", "Grout, sealant & walk-through"},
       {0.3, 0.3, 0.3, 0.1}},
      {"rough",
       Json::array(),
       "",
       {"Deposit at signing", "Work in progress", "Walk-through"},
       {0.3, 0.6, 0.1}},
  };
  for (const auto& c : cases) {
    // The permit answer is the only part of the job given. The first rough case, with "Y", expects
    // inspection wording in its framing step.
    const Json list = msForWork(c.trade, c.lines, {{"answers", {{"permit", c.permit}}}});
    ASSERT_EQ(list.size(), c.names.size()) << c.trade << " " << c.lines;
    for (size_t i = 0; i < list.size(); ++i) {
      EXPECT_EQ(list[i]["name"], c.names[i]);
      EXPECT_DOUBLE_EQ(list[i]["pct"].get<double>(), c.pcts[i]) << list[i]["name"];
    }
  }
}

TEST(MilestoneEditor, WarnsWhenSharesMissAHundredYetAmountsStillSumToThePrice) {
  Json job = {{"trade", "exterior"},
              {"billing", "milestones"},
              {"listing", {{"living", 2000}, {"stories", 2}}},
              {"milestones", milestones({{"A", 0.3}, {"B", 0.3}, {"C", 0.2}, {"D", 0.1}})}};
  // Under the default settings and test environment, the amount column takes the second option's
  // name, "Better".
  const Json panel = proposalPanel(job, Records::defaultSettings(), testing::kEnv);
  EXPECT_EQ(panel["total"], "90%");
  EXPECT_EQ(
      panel["warning"],
      "The percentages add up to 90%. Amounts are spread in proportion, and the last payment takes whatever "
      "is left.");
  ASSERT_EQ(panel["milestones"].size(), 4u);
  EXPECT_EQ(panel["amountLabel"], "Better");

  job["milestones"] = milestones({{"A", 0.3}, {"B", 0.3}, {"C", 0.3}, {"D", 0.1}});
  // Shares adding to exactly 1 leave the warning empty.
  EXPECT_EQ(proposalPanel(job, Records::defaultSettings(), testing::kEnv)["warning"], "");
}

TEST(MilestoneEditor, EditsCopyTheDefaultAndAddBeforeTheLast) {
  const Json job = {{"trade", "paint"}, {"billing", "milestones"}};
  // The paint job has no list of its own, so add copies the four-step built-in list and inserts a
  // blank row before the walk-through, giving five.
  const Json added = editMilestones(job, Json::object(), testing::kEnv, {{"op", "add"}})["job"];
  ASSERT_EQ(added["milestones"].size(), 5u);
  EXPECT_EQ(added["milestones"][3]["name"], "");
  EXPECT_EQ(added["milestones"][4]["name"], "Substantial completion & walk-through");
  const Json saved = editMilestones(added, Json::object(), testing::kEnv, {{"op", "saveDefault"}});
  // The notice uses the lower-cased trade label, which for paint reads "interior painting".
  EXPECT_EQ(saved["notice"], "Saved as your interior painting default.");
  EXPECT_EQ(saved["settings"]["milestones"]["paint"].size(), 5u);
}

}  // namespace
}  // namespace qv::Billing
