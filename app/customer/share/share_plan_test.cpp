/*
 * Tests sharePlan and depositMatrix on the sample jobs. They check what the customer is shown,
 * what the service is asked to collect, how long the link lasts, how photos travel, and which
 * kinds are refused. Each case sets one settings or `want` choice and checks only the parts of the
 * plan it affects.
 */
#include <gtest/gtest.h>

#include <string>

#include "customer/billing.h"
#include "customer/share/share.h"
#include "customer/share/share_test_jobs.h"
#include "foundation/refusal.h"

namespace qv::Share {
namespace {

using testing::kEnv;
using testing::readySettings;
using testing::sampleJob;
using testing::taxedSettings;
using testing::thousandJob;

const Json kSignAndPay = {{"sign", true}, {"pay", true}};
// The same moment as the clock in kEnv, so expiry is this plus whole days.
const double kNow = 1789000000;

TEST(SharePlan, TheSampleJobsProposal) {
  Json settings = readySettings();
  // Turns the cancellation notice on with no own text, so the default notice is expected.
  settings["send"]["cancelNotice"] = true;
  const Json job = sampleJob();
  const Json plan = sharePlan("proposal", job, settings, kEnv, kSignAndPay);
  const Json& p = plan["payload"];
  EXPECT_EQ(p["v"], 1);
  EXPECT_EQ(p["kind"], "proposal");
  EXPECT_EQ(p["title"], "Proposal");
  // The payload's file name carries no extension; only pdfName has one.
  EXPECT_EQ(p["file"].get<std::string>().find(".pdf"), std::string::npos);
  EXPECT_NE(p["file"].get<std::string>().find("Exterior painting Proposal"), std::string::npos) << p["file"];
  EXPECT_EQ(p["company"], (Json{{"name", "Acme Painting"}, {"phone", "555-0100"}, {"email", ""}}));
  EXPECT_EQ(
      p["intro"],
      "Review the proposal below, choose the option you want and sign. You can pay the deposit online right "
      "after.");
  EXPECT_EQ(p["sign"]["heading"], "Choose an option and sign");
  ASSERT_EQ(p["sign"]["scopes"].size(), 1u);
  const Json& scope = p["sign"]["scopes"][0];
  EXPECT_EQ(scope["label"], "Exterior painting");
  // Index 1 is the second of three options, whether by default or because it is the sold one.
  EXPECT_EQ(scope["rec"], 1);
  ASSERT_EQ(scope["options"].size(), 3u);
  const Json est = Billing::estimateOf(job, settings, kEnv);
  const char* names[] = {"Good", "Better", "Best"};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(scope["options"][i]["name"], names[i]);
    // Whole dollars with the tax in: $ and digits, no cents.
    const std::string price = scope["options"][i]["price"];
    EXPECT_EQ(price[0], '$');
    // Options that are not line items are priced in whole dollars.
    EXPECT_EQ(price.find('.'), std::string::npos) << price;
  }
  EXPECT_NE(p["sign"]["notice"].get<std::string>().find("third business day"), std::string::npos);
  // One scope with three options.
  EXPECT_EQ(plan["sign"], (Json{{"choices", {3}}}));
  EXPECT_EQ(plan["pay"]["mode"], "deposit");
  EXPECT_EQ(plan["pay"]["label"], "Deposit");
  // Both methods are enabled, bank first.
  EXPECT_EQ(plan["pay"]["methods"], (Json{"us_bank_account", "card"}));
  EXPECT_EQ(plan["pay"]["matrix"], depositMatrix(job, settings, kEnv));
  EXPECT_EQ(plan["expires"], kNow + 30 * 86400);
  EXPECT_EQ(plan["modelHash"], modelHash(p["model"]["blocks"]));
  EXPECT_TRUE(plan["lock"]["opts"].is_array());
  // No files were wanted, so the key is absent rather than an empty list.
  EXPECT_FALSE(p.contains("files"));
}

TEST(SharePlan, WhatTheChoicesLeaveOut) {
  const Json job = sampleJob();
  const struct {
    const char* what;
    Json settings;
    Json want;
    bool sign, pay, notice;
  } cases[] = {
      {"no payment account", taxedSettings(), kSignAndPay, true, false, false},
      {"no signature", readySettings(), {{"pay", true}}, false, true, false},
      {"right to cancel off", readySettings(), kSignAndPay, true, true, false},
  };
  for (const auto& c : cases) {
    const Json plan = sharePlan("proposal", job, c.settings, kEnv, c.want);
    EXPECT_EQ(plan["payload"].contains("sign"), c.sign) << c.what;
    EXPECT_EQ(!plan["sign"].is_null(), c.sign) << c.what;
    EXPECT_EQ(!plan["pay"].is_null(), c.pay) << c.what;
    // The intro mentions the deposit exactly when a payment is planned.
    EXPECT_EQ(plan["payload"]["intro"].get<std::string>().find("deposit") != std::string::npos, c.pay)
        << c.what;
    if (c.sign) {
      EXPECT_EQ(plan["payload"]["sign"].contains("notice"), c.notice) << c.what;
    }
  }
}

TEST(SharePlan, ExpiryNeverUnderAWeek) {
  Json settings = taxedSettings();
  for (const auto& [days, expect] : {std::pair{3, 7}, {0, 7}, {45, 45}}) {
    // 3 days and 0 days both rise to the seven-day floor, while 45 stays 45.
    settings["simple"]["valid"] = days;
    EXPECT_EQ(sharePlan("proposal", thousandJob(), settings, kEnv, kSignAndPay)["expires"],
              kNow + expect * 86400)
        << days;
  }
}

// What the customer is asked for is what the deposit invoice will say: a
// payment of the matrix's amount is the schedule's, never "(paid online)".
TEST(SharePlan, DepositMatrixOfThreeOptionsWithMilestones) {
  Json job = sampleJob();
  job["billing"] = "milestones";
  const Json settings = readySettings();
  const Json matrix = depositMatrix(job, settings, kEnv);
  ASSERT_EQ(matrix.size(), 1u);
  ASSERT_EQ(matrix[0].size(), 3u);
  const Json est = Billing::estimateOf(job, settings, kEnv);
  const char* names[] = {"Good", "Better", "Best"};
  for (size_t i = 0; i < 3; ++i) {
    const double cents = matrix[0][i];
    const double price = est["options"][i]["price"];
    // Each milestone deposit is at least 30% of the option's price, less one cent of slack.
    EXPECT_GT(cents, 0.3 * price * 100 - 1) << names[i];
    Json sold = job;
    sold["sold"]["option"] = names[i];
    // Paying the matrix's exact amount must book as the scheduled line, with amount plus tax
    // within half a cent of the cents asked.
    const Json paid = Billing::payFirst(sold, settings, kEnv, {{"method", "card"}}, cents);
    const Json& line = paid["job"]["invoices"][0]["lines"][0];
    EXPECT_EQ(line["desc"].get<std::string>().find("paid online"), std::string::npos) << names[i];
    EXPECT_NEAR((line["amount"].get<double>() + line["tax"].get<double>()) * 100, cents, 0.5) << names[i];
  }
  // The dearest option asks a larger deposit than the cheapest.
  EXPECT_LT(matrix[0][0].get<double>(), matrix[0][2].get<double>());
}

TEST(SharePlan, AnOptionWithoutADepositAsksNothing) {
  const Json job = testing::lineItemJob(Json::array({{{"desc", "Fence"}, {"qty", 1}, {"price", 1000}}}));
  // A line-item job without a deposit gets a zero row, and so no payment in its plan.
  EXPECT_EQ(depositMatrix(job, readySettings(), kEnv), (Json{{0}}));
  EXPECT_TRUE(sharePlan("proposal", job, readySettings(), kEnv, kSignAndPay)["pay"].is_null());
  EXPECT_EQ(depositMatrix(thousandJob(), readySettings(), kEnv), (Json{{54000}}));
}

TEST(SharePlan, ALineItemEstimateShowsOneTotalInCents) {
  // 1000.5 plus tax shows in cents as one "Total", recommended at index 0.
  const Json job = testing::lineItemJob(Json::array({{{"desc", "Fence"}, {"qty", 1}, {"price", 1000.5}}}));
  const Json p = sharePlan("proposal", job, taxedSettings(), kEnv, kSignAndPay)["payload"];
  EXPECT_EQ(p["title"], "Estimate");
  EXPECT_EQ(p["intro"], "Review the estimate below and sign to approve it.");
  EXPECT_EQ(p["sign"]["heading"], "Approve and sign");
  EXPECT_EQ(p["sign"]["scopes"][0]["options"],
            (Json{{{"name", "Total"}, {"price", "$1,080.54"}, {"desc", ""}}}));
  EXPECT_EQ(p["sign"]["scopes"][0]["rec"], 0);
}

TEST(SharePlan, AChangeOrder) {
  Json job = thousandJob();
  job["changeOrders"] = {
      {{"id", "c1"}, {"no", 2}, {"status", "Draft"}, {"title", "Closet"}, {"amount", 500}}};
  // A draft change order can still be planned.
  const Json plan = sharePlan("co:c1", job, readySettings(), kEnv, kSignAndPay);
  EXPECT_EQ(plan["kind"], "co");
  EXPECT_EQ(plan["payload"]["title"], "Change Order 2");
  EXPECT_EQ(plan["payload"]["intro"],
            "Review the change order below and sign to approve it. You can pay for it online right after.");
  EXPECT_EQ(plan["payload"]["sign"], (Json{{"heading", "Approve and sign"}, {"scopes", Json::array()}}));
  EXPECT_EQ(plan["sign"], (Json{{"choices", Json::array()}}));
  EXPECT_EQ(plan["pay"], (Json{{"mode", "fixed"},
                               {"label", "Change order #2"},
                               {"cents", 54000},
                               {"methods", {"us_bank_account", "card"}}}));
  EXPECT_EQ(plan["expires"], kNow + 30 * 86400);
  // Only proposals take a price lock.
  EXPECT_TRUE(plan["lock"].is_null());
}

TEST(SharePlan, AnInvoice) {
  Json job = thousandJob();
  job["invoices"] = {
      {{"id", "i1"}, {"no", "1005"}, {"lines", {{{"amount", 500}, {"tax", 40}}}}, {"paid", nullptr}}};
  Json settings = readySettings();
  // With bank turned off, card is the only method.
  settings["send"]["bank"] = false;
  const Json plan = sharePlan("inv:i1", job, settings, kEnv, kSignAndPay);
  EXPECT_EQ(plan["payload"]["title"], "Invoice 1005");
  EXPECT_EQ(plan["payload"]["intro"], "Your invoice is below. You can pay it online.");
  EXPECT_FALSE(plan["payload"].contains("sign"));
  EXPECT_EQ(plan["pay"],
            (Json{{"mode", "fixed"}, {"label", "Invoice 1005"}, {"cents", 54000}, {"methods", {"card"}}}));
  EXPECT_EQ(plan["expires"], kNow + 120 * 86400);

  // Once the invoice is paid, it is sent to be read only, with no payment and the shorter intro.
  job["invoices"][0]["paid"] = {{"date", "2026-11-01"}, {"method", "Check"}};
  const Json paid = sharePlan("inv:i1", job, settings, kEnv, kSignAndPay);
  EXPECT_TRUE(paid["pay"].is_null());
  EXPECT_EQ(paid["payload"]["intro"], "Your invoice is below.");
}

TEST(SharePlan, PhotosTravelAsNamedFilesNotInThePdf) {
  Json want = kSignAndPay;
  want["files"] = {{{"kind", "photo"}, {"cap", "Front / porch"}, {"type", "image/jpeg"}, {"bytes", 900}},
                   {{"kind", "pdf"}, {"name", "plan.pdf"}, {"type", "application/pdf"}, {"bytes", 5000}}};
  const Json p = sharePlan("proposal", thousandJob(), taxedSettings(), kEnv, want)["payload"];
  ASSERT_EQ(p["files"].size(), 2u);
  EXPECT_EQ(p["files"][0]["n"], 0);
  // The "/" is dropped, leaving two spaces, and ".jpg" is added. The pdf keeps its own name.
  EXPECT_EQ(p["files"][0]["name"], "Front  porch.jpg");
  EXPECT_EQ(p["files"][1]["name"], "plan.pdf");
  for (const Json& b : p["model"]["blocks"]) EXPECT_NE(b["t"], "photos");
}

TEST(SharePlan, KindsWithoutTheirDocumentAreRefused) {
  for (const char* doc :
       {"walkA", "fin", "draw", "agr", "sub:s1", "po:p1", "proj:p1", "co:missing", "inv:missing"}) {
    try {
      sharePlan(doc, thousandJob(), taxedSettings(), kEnv, kSignAndPay);
      // Reached only when sharePlan returns instead of refusing.
      ADD_FAILURE() << doc << " was planned";
    } catch (const Refusal& r) {
      EXPECT_EQ(r.sentence(), Sentence::documentNotAvailable) << doc;
    }
  }
}

}  // namespace
}  // namespace qv::Share
