/*
 * Tests that fold a polled share status back into a job. takeStatus merges one status item from
 * the service into the job and returns the new job, the customer-facing messages, and settings
 * when an invoice number was taken. applyShare applies a record that is already on the job. Each
 * share record keeps an "applied" marker, so a repeated poll or a second device adds no second
 * sale, approval or invoice. The Poll tests cover finished, which decides whether a record still
 * needs polling, and pollBatches, which groups the unfinished records for the service.
 */
#include <gtest/gtest.h>

#include <string>

#include "customer/billing.h"
#include "customer/share/share.h"
#include "customer/share/share_test_jobs.h"

namespace qv::Share {
namespace {

using testing::kEnv;
using testing::readySettings;
using testing::sampleJob;
using testing::sentRecord;
using testing::thousandJob;

// Fixed clock in seconds. The item times below are set relative to it, and it is the same moment
// as the clock the test environment carries.
const double kNow = 1789000000;
// Five hours behind UTC: the events just after midnight UTC fall on the
// day before here.
const Json kLocal = [] {
  Json e = kEnv;
  // 300 minutes is the five hours. The local date of every signature and payment below is taken
  // with this offset.
  e["tzOffset"] = 300;
  return e;
}();
// A deposit request shaped as sharePlan builds it: one row holding one option's deposit of 54000
// cents, payable by card only.
const Json kDeposit = {
    {"mode", "deposit"}, {"label", "Deposit"}, {"matrix", {{54000}}}, {"methods", {"card"}}};

// Replaces any share list with this one record, so the record sits at index 0 of "shares".
Json withShare(Json job, Json record) {
  job["shares"] = Json::array({std::move(record)});
  return job;
}

// A signed status item. "choice" holds the picked option indexes, and "blob" is signature data
// that applying must not copy onto the job.
Json signedItem(const std::string& id, Json choice) {
  return {
      {"id", id},
      {"views", 2},
      {"lastView", kNow - 3600},
      {"signed",
       {{"at", kNow - 600}, {"ip", "1.2.3.4"}, {"hash", "h1"}, {"choice", std::move(choice)}, {"blob", "x"}}},
      {"signer", {{"name", "Ann B. Lee"}, {"email", "ann@example.com"}}}};
}

// A payment status item. `state` may also be "processing" or "failed", and `cents` is what the
// customer actually paid.
Json paidItem(const std::string& id, double cents, const char* state = "paid") {
  return {{"id", id},
          {"views", 1},
          {"pay", {{"status", state}, {"cents", cents}, {"method", "card"}, {"at", kNow - 60}}}};
}

TEST(ApplyShare, ASignedProposalSellsTheChosenOptionOnce) {
  const Json job = withShare(sampleJob(), sentRecord("s1", "proposal", "proposal"));
  const Json settings = readySettings();
  // Choice {2} is a zero-based index into Good, Better, Best, so "Best" is the option that gets
  // sold.
  const Json first = takeStatus(job, signedItem("s1", {2}), settings, kLocal);
  const Json& sold = first["job"];
  EXPECT_EQ(sold["status"], "Sold");
  EXPECT_EQ(sold["sold"]["option"], "Best");
  EXPECT_EQ(sold["sold"]["date"], "2026-09-09");
  // The sale locks the option prices through the same lock the plan computes.
  EXPECT_TRUE(sold["sold"]["lock"]["opts"].is_array());
  EXPECT_EQ(sold["signature"]["name"], "Ann B. Lee");
  EXPECT_EQ(sold["signature"]["share"], "s1");
  EXPECT_EQ(sold["signature"]["choice"], "Best");
  EXPECT_EQ(sold["shares"][0]["status"]["choiceText"], "Best");
  EXPECT_FALSE(sold["shares"][0]["status"]["signed"].contains("blob"));
  EXPECT_EQ(first["messages"], (Json{"Ann B. Lee signed the proposal (Best)."}));
  EXPECT_EQ(first["signedCopy"], true);

  // The next poll brings the same signature: nothing moves.
  const Json second = takeStatus(sold, signedItem("s1", {2}), settings, kLocal);
  // The "applied" marker set by the first poll is what makes this second poll change nothing.
  EXPECT_EQ(second["changed"], false);
  EXPECT_EQ(second["job"], sold);
  EXPECT_TRUE(second["messages"].empty());

  // Another device that hasn't marked it applied finds the signature on the job.
  Json other = sold;
  // Erasing the marker mimics a device that never applied the record. The job's option is set to
  // "Good" to show that applyShare keeps the existing sale, does not re-sell from the record, and
  // only sets the marker.
  other["shares"][0].erase("applied");
  other["sold"]["option"] = "Good";
  const Json again = applyShare(other, "s1", settings, kLocal);
  EXPECT_EQ(again["job"]["sold"]["option"], "Good");
  EXPECT_TRUE(again["messages"].empty());
  EXPECT_EQ(again["job"]["shares"][0]["applied"]["signed"], true);
}

TEST(ApplyShare, AChoiceOutOfRangeIsIgnored) {
  const Json job = withShare(sampleJob(), sentRecord("s1", "proposal", "proposal"));
  // Index 7 is past the three options, -1 is negative, "x" is not a number, and the list may be
  // empty. In each case the job still becomes Sold with its own option, and the message drops the
  // parenthesised choice.
  for (const Json& choice : {Json::array({7}), Json::array({-1}), Json::array({"x"}), Json::array()}) {
    const Json out = takeStatus(job, signedItem("s1", choice), readySettings(), kLocal);
    EXPECT_EQ(out["job"]["status"], "Sold") << choice;
    EXPECT_EQ(out["job"]["sold"]["option"], job["sold"]["option"]) << choice;
    EXPECT_EQ(out["messages"], (Json{"Ann B. Lee signed the proposal."})) << choice;
  }
}

TEST(ApplyShare, ASignedChangeOrderIsApproved) {
  Json job = thousandJob();
  job["changeOrders"] = {{{"id", "c1"}, {"no", 2}, {"status", "Sent"}, {"amount", 500}}};
  job = withShare(job, sentRecord("s2", "co:c1", "co"));
  // Change orders carry no scopes, so their signature has an empty choice list.
  const Json out = takeStatus(job, signedItem("s2", Json::array()), readySettings(), kLocal);
  const Json& co = out["job"]["changeOrders"][0];
  EXPECT_EQ(co["status"], "Approved");
  EXPECT_EQ(co["approvedDate"], "2026-09-09");
  EXPECT_EQ(co["signature"]["share"], "s2");
  EXPECT_EQ(out["messages"], (Json{"Ann B. Lee approved change order #2."}));
}

// A payment within one cent of the schedule's 540 (500 plus 40 tax) books as the scheduled deposit
// line with its tax split. At two cents off, the line becomes the paid amount, untaxed, and marked
// "(paid online)".
TEST(ApplyShare, ADepositPaidOnlineForAnotherAmountIsInvoicedAsPaid) {
  Json record = sentRecord("s3", "proposal", "proposal");
  record["pay"] = kDeposit;
  const Json job = withShare(thousandJob(), record);
  const struct {
    const char* what;
    double cents;
    const char* desc;
    double amount, tax;
  } cases[] = {
      {"the schedule's amount", 54000, "Line-item estimate: Deposit at signing", 500, 40},
      {"a cent off", 54001, "Line-item estimate: Deposit at signing", 500, 40},
      {"two cents off", 54002, "Line-item estimate: Deposit at signing (paid online)", 540.02, 0},
  };
  for (const auto& c : cases) {
    const Json out = takeStatus(job, paidItem("s3", c.cents), readySettings(), kLocal);
    ASSERT_EQ(out["job"]["invoices"].size(), 1u) << c.what;
    const Json& inv = out["job"]["invoices"][0];
    // The invoice id comes from the share id alone, which is what lets two devices agree on it.
    EXPECT_EQ(inv["id"], "inv-s3") << c.what;
    EXPECT_EQ(inv["lines"][0]["desc"], c.desc) << c.what;
    EXPECT_DOUBLE_EQ(inv["lines"][0]["amount"].get<double>(), c.amount) << c.what;
    EXPECT_DOUBLE_EQ(inv["lines"][0]["tax"].get<double>(), c.tax) << c.what;
    EXPECT_EQ(inv["paid"], (Json{{"date", "2026-09-09"}, {"method", "card"}, {"online", "s3"}})) << c.what;
    // Making the invoice took an invoice number, so the settings come back with the counter moved
    // on.
    EXPECT_EQ(out["settings"]["invoice"]["next"], 1002) << c.what;
    // messages[0] is the opening notice, because paidItem reports one view. The payment notice
    // comes second.
    EXPECT_EQ(out["messages"][1], "$" +
                                      std::string(c.cents == 54000   ? "540.00"
                                                  : c.cents == 54001 ? "540.01"
                                                                     : "540.02") +
                                      " paid online by Ann Lee.")
        << c.what;
  }
}

// Two devices apply the same payment: the invoice they make is one.
TEST(ApplyShare, TheSamePaymentOnTwoDevicesMakesOneInvoice) {
  Json record = sentRecord("s3", "proposal", "proposal");
  record["pay"] = kDeposit;
  const Json job = withShare(thousandJob(), record);
  const Json a = takeStatus(job, paidItem("s3", 54000), readySettings(), kLocal);
  Json envB = kLocal;
  // Device B draws from a different random stream and runs five seconds later (env.now is in
  // milliseconds). The invoice id must depend on neither.
  envB["random"] = {0.9, 0.8, 0.7, 0.6, 0.5, 0.4, 0.3, 0.2};
  envB["now"] = 1789000005000;
  const Json b = takeStatus(job, paidItem("s3", 54000), readySettings(), envB);
  EXPECT_EQ(a["job"]["invoices"][0]["id"], b["job"]["invoices"][0]["id"]);
  // B's copy of the job after A's synced, its own record not yet applied.
  Json synced = a["job"];
  // B's copy already holds A's invoice but lacks the marker. Applying it must find that invoice
  // rather than add one, and it returns no settings because no number was taken.
  synced["shares"][0].erase("applied");
  const Json later = applyShare(synced, "s3", readySettings(), envB);
  EXPECT_EQ(later["job"]["invoices"].size(), 1u);
  EXPECT_FALSE(later.contains("settings"));
}

// 54000 cents equals the invoice's 500 plus 40 tax, so it marks i1 paid. 30000 does not match, so
// i1 stays unpaid and a separate untaxed $300 invoice records the payment.
TEST(ApplyShare, AnInvoiceIsPaidOnlyByItsAmount) {
  Json job = thousandJob();
  job["status"] = "Sold";
  job["invoices"] = {
      {{"id", "i1"}, {"no", "1005"}, {"lines", {{{"amount", 500}, {"tax", 40}}}}, {"paid", nullptr}}};
  Json record = sentRecord("s4", "inv:i1", "invoice");
  // An invoice record asks for no signature.
  record["sign"] = false;
  job = withShare(job, record);

  const Json whole = takeStatus(job, paidItem("s4", 54000), readySettings(), kLocal);
  EXPECT_EQ(whole["job"]["invoices"].size(), 1u);
  EXPECT_EQ(whole["job"]["invoices"][0]["paid"]["online"], "s4");

  const Json part = takeStatus(job, paidItem("s4", 30000), readySettings(), kLocal);
  ASSERT_EQ(part["job"]["invoices"].size(), 2u);
  EXPECT_TRUE(part["job"]["invoices"][0]["paid"].is_null());
  const Json& made = part["job"]["invoices"][1];
  EXPECT_EQ(made["id"], "inv-s4");
  // The new line names the invoice the money was meant for.
  EXPECT_EQ(made["lines"], (Json{{{"desc", "Invoice 1005 (paid online)"}, {"amount", 300}, {"tax", 0}}}));
  EXPECT_EQ(made["paid"]["online"], "s4");
}

TEST(ApplyShare, APaidChangeOrderGetsItsInvoice) {
  Json job = thousandJob();
  job["status"] = "Sold";
  job["changeOrders"] = {
      {{"id", "c1"}, {"no", 2}, {"status", "Approved"}, {"title", "Closet"}, {"amount", 500}}};
  job = withShare(job, sentRecord("s5", "co:c1", "co"));
  const Json out = takeStatus(job, paidItem("s5", 54000), readySettings(), kLocal);
  const Json& inv = out["job"]["invoices"][0];
  EXPECT_EQ(inv["lines"], (Json{{{"desc", "Change order #2: Closet"}, {"amount", 500}, {"tax", 40}}}));
  EXPECT_EQ(inv["id"], "inv-s5");
  // The change order records the number of the invoice made for it.
  EXPECT_EQ(out["job"]["changeOrders"][0]["invoiced"], inv["no"]);
}

TEST(ApplyShare, BankPaymentsAndAReviewWhenPaidInFull) {
  Json job = thousandJob();
  job["status"] = "Sold";
  job["invoices"] = {
      {{"id", "i1"}, {"no", "1005"}, {"lines", {{{"amount", 1000}, {"tax", 80}}}}, {"paid", nullptr}}};
  Json record = sentRecord("s6", "inv:i1", "invoice");
  record["sign"] = false;
  job = withShare(job, record);
  const Json settings = readySettings();

  // This first poll also sees the record's one view, so the opening notice comes before the
  // processing notice.
  const Json waiting = takeStatus(job, paidItem("s6", 108000, "processing"), settings, kLocal);
  EXPECT_EQ(waiting["messages"],
            (Json{"Ann Lee opened your invoice.", "Ann Lee's bank payment of $1,080.00 is processing."}));
  // Both follow-ups start from the waiting job, so its view is already seen and only the payment
  // outcome is reported.
  const Json failed = takeStatus(waiting["job"], paidItem("s6", 108000, "failed"), settings, kLocal);
  EXPECT_EQ(failed["messages"], (Json{"Ann Lee's bank payment failed."}));
  const Json paid = takeStatus(waiting["job"], paidItem("s6", 108000), settings, kLocal);
  // Paying the whole 1,080.00 adds a prompt to ask for a review.
  EXPECT_EQ(paid["messages"], (Json{"$1,080.00 paid online by Ann Lee.",
                                    "That job is paid in full. Ask for a review from the home screen."}));
  Json asked = waiting["job"];
  asked["review"] = {{"asked", "2026-11-01"}};
  // Once a review has been asked for, the prompt is left out and only the payment notice remains.
  EXPECT_EQ(takeStatus(asked, paidItem("s6", 108000), settings, kLocal)["messages"].size(), 1u);
}

// A view 60 seconds old counts as fresh. Only a proposal adds the call prompt. A view 16 minutes
// old is not fresh, and a blank customer name falls back to "Your customer".
TEST(ApplyShare, ViewMessagesTellHowFreshTheOpeningIs) {
  const struct {
    const char* doc;
    const char* kind;
    const char* customer;
    double ago;
    const char* message;
  } cases[] = {
      {"proposal", "proposal", "Ann Lee", 60, "Ann Lee just opened your proposal. Good time to call!"},
      {"inv:i1", "invoice", "Ann Lee", 60, "Ann Lee just opened your invoice."},
      {"proposal", "proposal", "", 16 * 60, "Your customer opened your proposal."},
  };
  for (const auto& c : cases) {
    Json job = thousandJob();
    job["customer"] = c.customer;
    job = withShare(job, sentRecord("s7", c.doc, c.kind));
    const Json out =
        takeStatus(job, {{"id", "s7"}, {"views", 1}, {"lastView", kNow - c.ago}}, readySettings(), kLocal);
    EXPECT_EQ(out["messages"], (Json{c.message})) << c.message;
    // The same lastView a second time is already seen, so no notice repeats.
    const Json same = takeStatus(out["job"], {{"id", "s7"}, {"views", 1}, {"lastView", kNow - c.ago}},
                                 readySettings(), kLocal);
    EXPECT_TRUE(same["messages"].empty()) << c.message;
  }
  // pollNotice joins at most the first three messages with spaces and drops the rest.
  EXPECT_EQ(pollNotice(Json{"A.", "B.", "C.", "D."}), "A. B. C.");
}

TEST(Poll, WhichRecordsAreFinished) {
  const double day = 86400;
  Json base = sentRecord("s", "proposal", "proposal");
  base["sign"] = true;
  // Copies the base record and overlays each field of `extra`, replacing whole values rather than
  // merging them.
  const auto with = [&](Json extra) {
    Json r = base;
    for (const auto& [k, v] : extra.items()) r[k] = v;
    return r;
  };
  const Json signedStatus = {{"signed", {{"at", kNow}}}};
  const struct {
    const char* what;
    Json record;
    bool done;
  } cases[] = {
      {"just sent", base, false},
      {"revoked here", with({{"revoked", true}}), true},
      {"revoked on the service", with({{"status", {{"revoked", true}}}}), true},
      {"expired 29 days ago", with({{"expires", kNow - 29 * day}}), false},
      {"expired 31 days ago", with({{"expires", kNow - 31 * day}}), true},
      {"expired 31 days ago, bank payment processing",
       with({{"expires", kNow - 31 * day}, {"status", {{"pay", {{"status", "processing"}}}}}}), false},
      {"signed, not yet applied", with({{"status", signedStatus}}), false},
      {"signed and applied", with({{"status", signedStatus}, {"applied", {{"signed", true}}}}), true},
      {"signed and applied, payment asked",
       with({{"status", signedStatus}, {"applied", {{"signed", true}}}, {"pay", kDeposit}}), false},
      {"no signature asked, applied once",
       with({{"sign", false}, {"status", {{"views", 1}}}, {"applied", Json::object()}}), true},
  };
  for (const auto& c : cases) EXPECT_EQ(finished(c.record, kEnv), c.done) << c.what;
}

TEST(Poll, UnfinishedRecordsGoInBatchesOf100) {
  Json jobs = Json::array();
  // Three jobs of 70 records each, with every tenth one revoked (i = 0, 10, …, 60). That leaves 63
  // open per job, 189 in all, which is one batch of 100 and one of 89.
  for (int j = 0; j < 3; ++j) {
    Json job = {{"id", "job" + std::to_string(j)}, {"shares", Json::array()}};
    for (int i = 0; i < 70; ++i) {
      Json r = sentRecord("s" + std::to_string(j * 100 + i), "proposal", "proposal");
      if (i % 10 == 0) r["revoked"] = true;
      job["shares"].push_back(r);
    }
    jobs.push_back(job);
  }
  const Json batches = pollBatches(jobs, kEnv);
  ASSERT_EQ(batches.size(), 2u);
  EXPECT_EQ(batches[0].size(), 100u);
  EXPECT_EQ(batches[1].size(), 89u);
  // s0 is revoked, so s1 comes first. Each entry names the record, its owner and its job.
  EXPECT_EQ(batches[0][0], (Json{{"id", "s1"}, {"owner", "o-s1"}, {"job", "job0"}}));
}

}  // namespace
}  // namespace qv::Share
