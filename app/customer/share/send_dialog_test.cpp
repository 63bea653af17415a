/*
 * Tests the customer-share screens built from sample jobs and settings. They cover the send
 * dialog's options by kind and settings, resending, the message and the links built from it, the
 * link summary, the send bar, recording and cancelling shares, the signed copy, the activity feed
 * and the payments panel. The fixtures come from share_test_jobs.h. The setup and "Connect Stripe"
 * checks show that readySettings can take payments and taxedSettings cannot.
 */
#include <gtest/gtest.h>

#include <string>

#include "customer/share/share.h"
#include "customer/share/share_test_jobs.h"

namespace qv::Share {
namespace {

using testing::kEnv;
using testing::readySettings;
using testing::sampleJob;
using testing::sentRecord;
using testing::taxedSettings;
using testing::thousandJob;

// In seconds. The payments test shows that kEnv's now is this value in milliseconds.
const double kNow = 1789000000;
// Not a phone and with no canText flag, so this device gets no text button.
const Json kComputer = {{"phone", false}};

// On a computer the first button is "Email it". The empty file list leaves the drawing set
// unticked, and the fees follow the order that payMethods gives.
TEST(SendDialog, AFirstSendOfAProposal) {
  const Json d = sendDialog("proposal", sampleJob(), readySettings(), kEnv, kComputer, Json::array());
  EXPECT_EQ(d["title"], "Send Proposal");
  EXPECT_TRUE(d["previous"].is_null());
  EXPECT_EQ(d["sign"],
            (Json{{"label", "Ask them to sign (they choose Good, Better or Best)"}, {"checked", true}}));
  EXPECT_EQ(d["pay"]["label"], "Let them pay the deposit online after signing");
  EXPECT_EQ(d["pay"]["checked"], true);
  EXPECT_EQ(d["pay"]["fees"], (Json{"Bank transfer (0.8%, max $5)", "Card (2.9% + 30¢)"}));
  EXPECT_TRUE(d["setup"].is_null());
  EXPECT_EQ(d["files"]["checked"], false);
  EXPECT_EQ(d["buttons"][0]["label"], "Email it");
}

TEST(SendDialog, CheckBoxesByKindAndSettings) {
  Json job = thousandJob();
  job["invoices"] = {
      {{"id", "i1"}, {"no", "1005"}, {"lines", {{{"amount", 500}, {"tax", 40}}}}, {"paid", nullptr}}};
  job["changeOrders"] = {{{"id", "c1"}, {"no", 2}, {"status", "Draft"}, {"amount", 500}}};
  Json noDeposit = readySettings();
  // Turning off the deposit unticks pay for proposals but still offers it.
  noDeposit["send"]["deposit"] = false;
  const struct {
    const char* doc;
    Json settings;
    const char* sign;
    const char* pay;
    bool payChecked, setup;
  } cases[] = {
      {"proposal", readySettings(), "Ask them to sign", "Let them pay the deposit online after signing", true,
       false},
      {"proposal", noDeposit, "Ask them to sign", "Let them pay the deposit online after signing", false,
       false},
      {"inv:i1", noDeposit, nullptr, "Let them pay online", true, false},
      {"co:c1", readySettings(), "Ask them to sign", "Let them pay for it online after signing", false,
       false},
      {"co:c1", taxedSettings(), "Ask them to sign", nullptr, false, true},
  };
  // An invoice cannot be signed, so its sign is null. A change order's pay starts unticked, and
  // taxedSettings gives the setup link instead of pay.
  for (const auto& c : cases) {
    const Json d = sendDialog(c.doc, job, c.settings, kEnv, kComputer, Json::array());
    EXPECT_EQ(d["sign"].is_null() ? Json(nullptr) : d["sign"]["label"], c.sign ? Json(c.sign) : Json(nullptr))
        << c.doc;
    EXPECT_EQ(d["pay"].is_null() ? Json(nullptr) : d["pay"]["label"], c.pay ? Json(c.pay) : Json(nullptr))
        << c.doc;
    if (c.pay) {
      EXPECT_EQ(d["pay"]["checked"], c.payChecked) << c.doc;
    }
    EXPECT_EQ(!d["setup"].is_null(), c.setup) << c.doc;
  }
  // A line-item estimate without a deposit offers no payment at all.
  const Json plain = testing::lineItemJob(Json::array({{{"desc", "Fence"}, {"qty", 1}, {"price", 1000}}}));
  // With no deposit in any option, somethingToPay is false, so no pay option appears.
  EXPECT_TRUE(
      sendDialog("proposal", plain, readySettings(), kEnv, kComputer, Json::array())["pay"].is_null());
}

TEST(SendDialog, ADocumentSentBefore) {
  Json job = thousandJob();
  Json record = sentRecord("s1", "proposal", "proposal");
  // No real fingerprint starts with 0 units, so this share always reads as changed.
  record["modelHash"] = "0:0";
  job["shares"] = Json::array({record});
  // A phone device puts "Text link again" first.
  const Json d = sendDialog("proposal", job, readySettings(), kEnv, {{"phone", true}}, Json::array());
  const Json& prev = d["previous"];
  EXPECT_EQ(prev["changed"]["text"], "Changed since you sent it.");
  EXPECT_EQ(prev["changed"]["advice"], "Send a new version so the customer sees the latest.");
  EXPECT_EQ(prev["newVersion"], "Or send a new version (cancels the old link)");
  EXPECT_EQ(prev["buttons"][0]["label"], "Text link again");

  // Storing the hash that sharePlan computes for the current model makes the share read as
  // unchanged.
  job["shares"][0]["modelHash"] =
      sharePlan("proposal", job, readySettings(), kEnv, Json::object())["modelHash"];
  job["shares"][0]["status"] = {{"signed", {{"at", kNow}}}};
  const Json again = sendDialog("proposal", job, readySettings(), kEnv, kComputer, Json::array());
  EXPECT_TRUE(again["previous"]["changed"].is_null());
  EXPECT_EQ(again["previous"]["newVersion"], "Or send a new version");
  // On a computer the buttons run email, copy, then the signed copy.
  EXPECT_EQ(again["previous"]["buttons"][0]["label"], "Email link again");
  EXPECT_EQ(again["previous"]["buttons"][2]["label"], "Signed copy (PDF)");
}

TEST(SendDialog, TheMessageAndWhereItGoes) {
  Json job = thousandJob();
  // Leading spaces are skipped before the first word is taken.
  job["customer"] = "  Ann Lee";
  const Json d = sendDialog("proposal", job, readySettings(), kEnv, kComputer, Json::array());
  EXPECT_EQ(d["message"]["value"], "Hi Ann, here's your estimate from Acme Painting:");
  job["customer"] = "";
  job["invoices"] = {{{"id", "i1"}, {"no", "1005"}, {"lines", Json::array()}}};
  // An empty customer is greeted as "there". With no company name in these settings, the company
  // reads "us".
  EXPECT_EQ(sendDialog("inv:i1", job, taxedSettings(), kEnv, kComputer, Json::array())["message"]["value"],
            "Hi there, here's your invoice from us:");

  const Json typed = {{"message", "Hi & bye?"},
                      {"link", "https://x.test/s/1#k-_"},
                      {"phone", "(555) 010-0200 ext"},
                      {"email", "a@b.test"}};
  const Json apple = sendTexts("inv:i1", job, readySettings(), typed, {{"apple", true}});
  // The phone keeps only digits, Apple gets "&" before body, and the message and link are encoded
  // with a single space between them.
  EXPECT_EQ(apple["sms"], "sms:5550100200&body=Hi%20%26%20bye%3F%20https%3A%2F%2Fx.test%2Fs%2F1%23k-_");
  const Json other = sendTexts("inv:i1", job, readySettings(), typed, Json::object());
  EXPECT_EQ(other["sms"].get<std::string>().substr(0, 16), "sms:5550100200?b");
  EXPECT_EQ(other["subject"], "Invoice 1005 from Acme Painting");
  // The sign-off lines come from the company name and phone in readySettings.
  EXPECT_EQ(other["body"], "Hi & bye?\n\nhttps://x.test/s/1#k-_\n\nAcme Painting\n555-0100");
  EXPECT_EQ(other["working"], "Encrypting and uploading…");
  Json withFiles = typed;
  withFiles["files"] = 2;
  EXPECT_EQ(sendTexts("inv:i1", job, readySettings(), withFiles, Json::object())["working"],
            "Encrypting and uploading… (2 files)");
}

TEST(LinkSummary, EveryStateJoinedWithDots) {
  Json r = sentRecord("s1", "proposal", "proposal");
  r["pay"] = {{"mode", "deposit"}};
  // env.now is in milliseconds, as linkSummary passes it on to agoText.
  const Json env = {{"now", kNow * 1000}, {"tzOffset", 300}};
  // The waiting part shows that sentRecord sets sign to true. A deposit request with no pay status
  // reads "not paid yet".
  EXPECT_EQ(linkSummary(r, env), "Sent Nov 10, 2026 · not opened yet · waiting for signature · not paid yet");
  r["files"] = 2;
  r["status"] = {{"views", 3},
                 {"lastView", kNow - 7200},
                 {"signed", {{"at", kNow - 3600}}},
                 {"signer", {{"name", "Ann"}}},
                 {"choiceText", "Best"},
                 {"pay", {{"status", "paid"}, {"cents", 54000}, {"method", "Card (online)"}}}};
  // The cancelled part shows right after the sent part, while every other state still follows it.
  r["revoked"] = true;
  // A lastView two hours before now reads "2 h ago", and "Card (online)" reads "card".
  EXPECT_EQ(linkSummary(r, env),
            "Sent Nov 10, 2026 with 2 files · link cancelled · opened 3× (last 2 h ago) · signed by Ann Sep "
            "9, 2026 "
            "(Best) · $540.00 paid (card)");
  r["status"]["pay"] = {{"status", "processing"}, {"cents", 54000}};
  EXPECT_NE(linkSummary(r, env).find("bank payment of $540.00 processing"), std::string::npos);
}

TEST(SendBar, LabelsByKindAndOnceSent) {
  Json job = thousandJob();
  EXPECT_EQ(sendBar("proposal", job, kEnv),
            (Json{{"label", "Send estimate to customer"},
                  {"sub", "Text or email a link they can open, sign and pay on their phone."},
                  {"sent", false}}));
  EXPECT_EQ(sendBar("inv:i1", job, kEnv)["sub"],
            "Text or email a link they can open, view and pay on their phone.");
  EXPECT_EQ(sendBar("walkA", job, kEnv)["label"], "Send Part A to customer to sign");
  job["shares"] = Json::array({sentRecord("s1", "proposal", "proposal")});
  // Any share that is found turns the bar into the resend bar.
  EXPECT_EQ(sendBar("proposal", job, kEnv)["label"], "Sent: status & resend");
  job["shares"][0]["revoked"] = true;
  // A revoked share is no longer found by lastShare, so the bar returns to unsent.
  EXPECT_EQ(sendBar("proposal", job, kEnv)["sent"], false);
}

TEST(ShareRecords, ANewVersionRevokesOnlyAnUnsignedLink) {
  const Json settings = readySettings();
  const Json made = {{"id", "s2"}, {"owner", "o2"}, {"url", "https://x.test/s/2"}, {"expires", kNow + 86400},
                     {"k", "KEY"}, {"hash", "ab"}};
  // A new version revokes the old link only when it was never signed. The revoke answer then
  // carries the old id and owner.
  for (const bool signedBefore : {false, true}) {
    Json job = testing::lineItemJob(Json::array({{{"desc", "Fence"}, {"qty", 1}, {"price", 1000}}}));
    Json old = sentRecord("s1", "proposal", "proposal");
    if (signedBefore) old["status"] = {{"signed", {{"at", kNow}}}};
    job["shares"] = Json::array({old});
    const Json plan = sharePlan("proposal", job, settings, kEnv, {{"sign", true}});
    const Json out = recordNew(job, plan, made, settings, kEnv);
    const Json& shares = out["job"]["shares"];
    ASSERT_EQ(shares.size(), 2u);
    EXPECT_EQ(shares[0].contains("revoked"), !signedBefore);
    EXPECT_EQ(out["revoke"].is_null(), signedBefore);
    if (!signedBefore) {
      EXPECT_EQ(out["revoke"], (Json{{"id", "s1"}, {"owner", "o-s1"}}));
    }
    // The link stored on the new record carries the key after #.
    EXPECT_EQ(shares[1]["url"], "https://x.test/s/2#KEY");
    EXPECT_EQ(shares[1]["sentAt"], "2026-09-10T00:26:40.000Z");
    EXPECT_EQ(shares[1]["modelHash"], plan["modelHash"]);
    EXPECT_EQ(shares[1]["sign"], true);
    EXPECT_EQ(out["job"]["status"], "Sent");
    EXPECT_EQ(lastShare(out["job"], "proposal")["id"], "s2");
  }
  Json co = testing::thousandJob();
  co["changeOrders"] = {{{"id", "c1"}, {"no", 1}, {"status", "Draft"}, {"amount", 100}}};
  const Json plan = sharePlan("co:c1", co, settings, kEnv, {{"sign", true}});
  // Recording a change order's share moves it to Sent. Cancelling that share leaves none found for
  // the change order.
  EXPECT_EQ(recordNew(co, plan, made, settings, kEnv)["job"]["changeOrders"][0]["status"], "Sent");
  const Json cancelled = cancelLink(recordNew(co, plan, made, settings, kEnv)["job"], "s2");
  EXPECT_EQ(cancelled["notice"], "Link cancelled.");
  EXPECT_TRUE(lastShare(cancelled["job"], "co:c1").is_null());
}

TEST(SignedCopy, TheSignatureBlockAndTheFingerprintCheck) {
  const Json payload = {
      {"file", "Ann Lee - Estimate"},
      {"model", {{"title", "Estimate - Ann Lee"}, {"blocks", {{{"t", "h"}, {"text", "Hi"}}}}}}};
  Json r = sentRecord("s1", "proposal", "proposal");
  r["status"] = {
      {"signed",
       {{"at", kNow}, {"ip", "1.2.3.4"}, {"ua", std::string(100, 'u')}, {"hash", "h1"}, {"receipt", "R"}}},
      {"signer", {{"name", "Ann"}, {"email", "a@b.test"}, {"strokes", {{{0, 0}, {1, 1}}}}}},
      {"choiceText", "Best"}};
  const Json env = {{"tzOffset", 0}};
  // The 100-character device string comes out cut to 90 characters.
  const Json copy = signedCopy(payload, r, env, false);
  EXPECT_EQ(copy["name"], "Ann Lee - Estimate - signed.pdf");
  EXPECT_EQ(copy["model"]["title"], "Estimate - Ann Lee (signed)");
  const Json& blocks = copy["model"]["blocks"];
  ASSERT_EQ(blocks.size(), 4u);
  EXPECT_EQ(blocks[1], (Json{{"t", "h"}, {"text", "Electronic signature"}}));
  EXPECT_EQ(blocks[2]["t"], "signed");
  EXPECT_EQ(blocks[2]["lines"],
            (Json{"Signed electronically Sep 10, 2026, 12:26 AM from IP 1.2.3.4", "Option chosen: Best",
                  "Device: " + std::string(90, 'u'), "Document fingerprint (SHA-256): h1",
                  "Fingerprint matches the document sent."}));
  EXPECT_EQ(blocks[3], (Json{{"t", "note"}, {"text", "Signing receipt (signed by the Quorvane server): R"}}));

  // A record hash that differs from the signed hash gives the warning line. With no ip, the "from
  // IP" part is left off.
  r["hash"] = "other";
  r["status"]["signed"].erase("ip");
  const Json warned = signedCopy(payload, r, env, false);
  EXPECT_EQ(warned["model"]["blocks"][2]["lines"][0], "Signed electronically Sep 10, 2026, 12:26 AM");
  EXPECT_EQ(warned["model"]["blocks"][2]["lines"][4], "WARNING: fingerprint differs from the document sent");
  // With the last argument true, the copy has three blocks and three signature lines instead of
  // four and five.
  const Json uploaded = signedCopy(payload, r, env, true);
  EXPECT_EQ(uploaded["model"]["blocks"].size(), 3u);
  EXPECT_EQ(uploaded["model"]["blocks"][2]["lines"].size(), 3u);
}

// Eight jobs, each with one view, an hour apart; job 7's view is later moved 15 days back and
// falls outside the two weeks.
TEST(ShareActivity, NewestFirstAtMostSixFromTwoWeeks) {
  Json jobs = Json::array();
  for (int i = 0; i < 8; ++i) {
    Json job = {{"id", "j" + std::to_string(i)}, {"customer", "C" + std::to_string(i)}};
    Json r = sentRecord("s" + std::to_string(i), "proposal", "proposal");
    r["status"] = {{"views", 1}, {"lastView", kNow - i * 3600}};
    job["shares"] = Json::array({r});
    jobs.push_back(job);
  }
  jobs[7]["shares"][0]["status"]["lastView"] = kNow - 15 * 86400;
  // Job 3's payment a minute ago sorts second. Since items[5] is C5, job 3 gives its payment and
  // not also its view.
  jobs[3]["shares"][0]["status"]["pay"] = {{"status", "paid"}, {"cents", 54000}, {"at", kNow - 60}};
  const Json items = shareActivity(jobs, kEnv);
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(items[0]["text"], "C0 opened the proposal");
  EXPECT_EQ(items[1]["text"], "C3 paid $540.00 online");
  EXPECT_EQ(items[1]["step"], "proposal");
  EXPECT_EQ(items[5]["text"], "C5 opened the proposal");
}

TEST(PaymentsPanel, StateTextsAndButtons) {
  Json settings = taxedSettings();
  const Json off = paymentsPanel(settings, kEnv);
  EXPECT_EQ(off["title"], "Send, sign & get paid online");
  EXPECT_EQ(off["buttons"][0]["label"], "Connect Stripe");
  // The right-to-cancel box is off unless saved as true.
  EXPECT_EQ(off["boxes"][3]["checked"], false);
  const Json half = connectAnswer("status", {{"connected", true}, {"chargesEnabled", false}}, settings, kEnv);
  EXPECT_EQ(half["notice"], "Stripe setup isn't finished yet.");
  // checked is kEnv's now, in milliseconds.
  EXPECT_EQ(half["settings"]["send"]["state"]["checked"], 1789000000000);
  // Checked just now, so no recheck is asked for yet.
  EXPECT_EQ(paymentsPanel(half["settings"], kEnv)["recheck"], false);
  Json later = kEnv;
  later["now"] = 1789000021000;
  // 21000 ms later passes the 20000 ms threshold.
  EXPECT_EQ(paymentsPanel(half["settings"], later)["recheck"], true);
  EXPECT_EQ(paymentsPanel(half["settings"], later)["buttons"][0]["label"], "Finish Stripe setup");
  const Json ready = connectAnswer(
      "status", {{"connected", true}, {"chargesEnabled", true}, {"name", "Acme"}}, settings, kEnv);
  EXPECT_EQ(ready["notice"], "Stripe is connected. Customers can pay online.");
  EXPECT_EQ(paymentsPanel(ready["settings"], kEnv)["text"],
            "Connected to Stripe (Acme). Customers can pay you online; money goes to your Stripe account and "
            "then your bank.");
  // Disconnect needs no answer; the state is reset regardless.
  EXPECT_EQ(
      connectAnswer("disconnect", nullptr, ready["settings"], kEnv)["settings"]["send"]["state"]["connected"],
      false);
}

}  // namespace
}  // namespace qv::Share
