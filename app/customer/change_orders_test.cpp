/*
 * Checks change orders end to end: coCalc's days, minimum, markups and warnings, then the contract
 * totals and the status buttons and workflow. It also covers the editor's boxes, migration of
 * legacy entries and the printed document. Most pricing cases use hoursOnly, which pins every
 * pricing input so expected prices follow from hours alone.
 */
#include "customer/change_orders.h"

#include <gtest/gtest.h>

#include <string>

#include "customer/billing.h"
#include "customer/billing_docs.h"
#include "customer/billing_screens.h"
#include "customer/billing_test_jobs.h"
#include "documents/doc_model.h"

namespace qv::Billing {
namespace {

using testing::kEnv;
using testing::lineItemJob;
using testing::taxedSettings;

// Hours only, priced at $50 an hour with no markups, on a crew of two
// working eight-hour days.
Json hoursOnly(double hours, Json params = Json::object()) {
  // Explicit params stand in for settings defaults, so each case needs no settings; any params
  // passed in overwrite these keys.
  Json p = {{"wage", 50}, {"burden", 0},    {"matMk", 0}, {"subMk", 0},
            {"ohPct", 0}, {"profitPct", 0}, {"fee", 0}};
  for (const auto& [k, v] : params.items()) p[k] = v;
  // Trade "zzz" matches no configured trade. One line of qty hours at 1 hour each, so 10 hours
  // cost 10 × $50 = $500.
  return {{"id", "co1"},
          {"no", 1},
          {"trade", "zzz"},
          {"status", "Draft"},
          {"lines", {{{"desc", "Work"}, {"qty", hours}, {"h", 1}}}},
          {"params", p},
          {"days", ""}};
}

TEST(ChangeOrderPricing, HoursBecomeWorkingDaysRoundedUpToTheHalfDay) {
  // By these values a day is 16 crew-hours, rounded up to the next half day. So 36/16 = 2.25 gives
  // 2.5, 33/16 ≈ 2.06 gives 2.5, 32 gives 2 and 1/16 gives 0.5; no hours give no days.
  const struct { double hours, days; } cases[] = {{36, 2.5}, {33, 2.5}, {32, 2}, {0, 0}, {1, 0.5}};
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(coCalc(hoursOnly(c.hours), Json::object(), Json::object())["days"].get<double>(), c.days)
        << c.hours << " hours";
  }
  Json typed = hoursOnly(36);
  // Typed-in days replace the calculated ones.
  typed["days"] = 4;
  EXPECT_EQ(coCalc(typed, Json::object(), Json::object())["days"], 4);
}

TEST(ChangeOrderPricing, TheMinimumLiftsAPriceButNeverAnEmptyOne) {
  const struct {
    double hours;
    Json params;
    double price;
    bool raised;
  } cases[] = {
      {0, {{"minPrice", 500}}, 0, false},
      {6, {{"minPrice", 500}}, 500, true},
      {12, {{"minPrice", 500}}, 600, false},
      {6, {{"minPrice", 500}, {"override", 250}}, 250, false},
  };
  // 6 hours make $300, which is lifted to $500 and flagged. 12 hours make $600, already above the
  // minimum, and 0 stays 0. A typed-in $250 is kept below the minimum and not flagged.
  for (const auto& c : cases) {
    const Json r = coCalc(hoursOnly(c.hours, c.params), Json::object(), Json::object());
    EXPECT_DOUBLE_EQ(r["price"].get<double>(), c.price) << c.params;
    EXPECT_EQ(r["raised"], c.raised) << c.params;
  }
}

TEST(ChangeOrderPricing, MarkupsOverheadProfitAndTax) {
  Json co = hoursOnly(10, {{"matMk", 0.2}, {"ohPct", 0.1}, {"profitPct", 0.1}, {"fee", 25}});
  co["lines"].push_back({{"desc", "Boards"}, {"qty", 4}, {"m", 25}});
  const Json r = coCalc(co, Json::object(), taxedSettings("materials"));
  // 500 labor + 100 material + 20 markup = 620; +62 overhead; +68.2 profit; +25 fee.
  EXPECT_DOUBLE_EQ(r["cost"].get<double>(), 620);
  EXPECT_DOUBLE_EQ(r["price"].get<double>(), 775);
  EXPECT_DOUBLE_EQ(r["tax"].get<double>(), 9.6);
  EXPECT_TRUE(r["warnings"].empty());
  // A typed price of $520 on $500 of labor cost leaves a thin margin and triggers the warning.
  const Json thin = coCalc(hoursOnly(10, {{"override", 520}}), Json::object(), Json::object());
  EXPECT_EQ(thin["warnings"][0], "Margin is under 15%. Check the markups before you send this.");
}

TEST(ChangeOrders, AnApprovedOneRaisesTheRevisedContractOnly) {
  const Json settings = taxedSettings();
  // A $10,000 job with a 30% deposit; its invoice schedule is taken before any change orders
  // exist.
  Json job = lineItemJob(Json::array({{{"desc", "Fence"}, {"qty", 1}, {"price", 10000}}}), {{"depPct", 0.3}});
  const Json before = invoiceStep(job, settings, kEnv)["schedule"];
  job["changeOrders"] = {{{"id", "a"}, {"no", 1}, {"kind", "add"}, {"status", "Approved"}, {"amount", 500}},
                         {{"id", "b"}, {"no", 2}, {"kind", "add"}, {"status", "Sent"}, {"amount", 200}}};
  // The Sent $200 shows as waiting but stays out of the revised contract.
  const Json step = changeOrdersStep(job, settings, kEnv, "");
  const Json expected = Json::array({{{"label", "Original contract (Price)"}, {"value", "$10,000.00"}},
                                     {{"label", "Approved change orders"}, {"value", "$500.00"}},
                                     {{"label", "Waiting for approval"}, {"value", "$200.00"}},
                                     {{"label", "Revised contract (before tax)"}, {"value", "$10,500.00"}}});
  EXPECT_EQ(step["totals"], expected);
  // Change orders leave the invoice schedule as it was.
  EXPECT_EQ(invoiceStep(job, settings, kEnv)["schedule"], before);
}

TEST(ChangeOrders, StatusButtonsFollowTheWorkflow) {
  // Joins the button labels in order so each case compares a single string.
  const auto labels = [](const Json& co) {
    std::string out;
    for (const Json& a : coActions(co)) out += a["label"].get<std::string>() + "|";
    return out;
  };
  EXPECT_EQ(labels({{"status", "Draft"}, {"amount", 100}}),
            "Mark as sent|Customer approved|Declined|Delete|");
  EXPECT_EQ(labels({{"status", "Sent"}, {"amount", 100}}), "Customer approved|Declined|Delete|");
  EXPECT_EQ(labels({{"status", "Approved"}, {"amount", 100}}), "Reopen to edit|Create invoice|");
  // An invoiced Approved entry can neither be reopened, invoiced again nor deleted.
  EXPECT_EQ(labels({{"status", "Approved"}, {"amount", 100}, {"invoiced", "1001"}}), "");
  EXPECT_EQ(labels({{"status", "Declined"}, {"amount", 100}}), "Customer approved|Reopen to edit|Delete|");
  // No status reads as Approved; with a zero amount there is nothing to invoice.
  EXPECT_EQ(labels({{"amount", 0}}), "Reopen to edit|");
}

TEST(ChangeOrders, ApprovingDatesItAndLocksIt) {
  const Json settings = taxedSettings();
  const Json made = coNew(lineItemJob(Json::array()), settings, kEnv, "add");
  const std::string id = made["id"].get<std::string>();
  EXPECT_EQ(made["job"]["changeOrders"][0]["no"], 1);
  EXPECT_EQ(made["job"]["changeOrders"][0]["status"], "Draft");
  // A Draft's editor opens on step 1.
  EXPECT_EQ(changeOrdersStep(made["job"], settings, kEnv, id)["editor"]["opens"], 1);

  const Json approved = coSetStatus(made["job"], settings, kEnv, id, "Approved");
  // approvedDate comes from kEnv's today.
  EXPECT_EQ(approved["job"]["changeOrders"][0]["approvedDate"], "2026-11-13");
  EXPECT_EQ(coEdit(approved["job"], settings, kEnv, id, {{"title", "x"}}),
            Json({{"error", "An approved change order is locked. Reopen it to make changes."}}));
  const Json editor = changeOrdersStep(approved["job"], settings, kEnv, id)["editor"];
  EXPECT_EQ(editor["opens"], 4);
  EXPECT_EQ(editor["lockedLines"], Json::array({"Approved Nov 13, 2026.", "Reopen it to make changes."}));
  // Approved to Sent is not offered, so it is refused.
  EXPECT_TRUE(coSetStatus(approved["job"], settings, kEnv, id, "Sent").contains("error"));

  const Json reopened = coSetStatus(approved["job"], settings, kEnv, id, "Draft");
  // Reopening drops approvedDate.
  EXPECT_FALSE(reopened["job"]["changeOrders"][0].contains("approvedDate"));
  const Json gone = coDelete(reopened["job"], kEnv, id);
  EXPECT_EQ(gone["notice"], "Change order #1 deleted.");
  // Deleting records the id in the job's gone list.
  EXPECT_EQ(gone["job"]["gone"], Json::array({id}));
}

// The editor's boxes by path, as the screen binds them.
const Json* boxAt(const Json& boxes, const std::string& path) {
  for (const Json& b : boxes) {
    // Returns a pointer into boxes, or nullptr when no box has that path.
    if (b["path"] == path) return &b;
  }
  return nullptr;
}

TEST(ChangeOrderEditor, BoxesCarryTheirLabelsChoicesAndWhatTheyShow) {
  Json settings = taxedSettings();
  settings["tradesOn"] = {{"exterior", true}, {"paint", true}};
  const Json made = coNew(lineItemJob(Json::array()), settings, kEnv, "add");
  const std::string id = made["id"].get<std::string>();
  const Json added = changeOrdersStep(made["job"], settings, kEnv, id)["editor"];
  // Added scope is priced from the job's own trade: no trade to pick.
  EXPECT_EQ(boxAt(added["whatsChanging"], "trade"), nullptr);
  EXPECT_EQ((*boxAt(added["whatsChanging"], "kind"))["value"], "add");
  EXPECT_EQ((*boxAt(added["whatsChanging"], "reason"))["options"][1],
            Json({{"value", "Hidden condition found"}, {"label", "Hidden condition found"}}));

  // Switching to a new scope with trade paint shows the trade box and offers only the trades
  // switched on. The typed days and fee are kept.
  const Json edited = coEdit(made["job"], settings, kEnv, id,
                             {{"kind", "new"}, {"trade", "paint"}, {"days", 3}, {"params", {{"fee", 75}}}});
  const Json ed = changeOrdersStep(edited["job"], settings, kEnv, id)["editor"];
  const Json* trade = boxAt(ed["whatsChanging"], "trade");
  ASSERT_NE(trade, nullptr);
  EXPECT_EQ((*trade)["value"], "paint");
  EXPECT_EQ((*trade)["options"], Json::array({{{"value", "exterior"}, {"label", "Exterior painting"}},
                                              {{"value", "paint"}, {"label", "Interior painting"}}}));
  const Json& pricing = ed["pricing"]["fields"];
  // A pricing input shows the change order's own value over its trade's.
  EXPECT_EQ((*boxAt(pricing, "params.fee"))["value"], 75);
  EXPECT_EQ((*boxAt(pricing, "params.matMk"))["value"], settings["co"]["matMk"]);
  EXPECT_EQ((*boxAt(pricing, "params.matMk"))["kind"], "pct");
  EXPECT_EQ((*boxAt(pricing, "params.override"))["value"], "");
  // With no lines, the calculated price is the $75 fee alone.
  EXPECT_EQ((*boxAt(pricing, "params.override"))["hint"], "Calculated: $75.00.");
  EXPECT_EQ((*boxAt(pricing, "days"))["value"], 3);
  // The days box keeps the typed 3 while its hint shows the calculated 0; the figures show the 3.
  EXPECT_EQ((*boxAt(pricing, "days"))["hint"], "Calculated: 0.");
  EXPECT_EQ((*boxAt(pricing, "billing"))["options"].size(), 4u);
  EXPECT_EQ(ed["figures"][0], Json({{"label", "Price"}, {"value", "$75.00"}, {"total", true}}));
  EXPECT_EQ(ed["figures"][2], Json({{"label", "Working days added"}, {"value", "3"}}));
  EXPECT_EQ(ed["label"], "Change order 1");
}

TEST(ChangeOrders, OldEntriesBecomeApprovedLumpSums) {
  const Json job = {{"date", "2026-10-01"},
                    {"updated", 1000},
                    {"changeOrders", {{{"desc", "Gate"}, {"amount", 300}}, {{"amount", 50}}}}};
  // Two legacy entries: one with a title, one with only an amount.
  const Json out = coMigrate(job, kEnv);
  const Json& cos = out["changeOrders"];
  EXPECT_EQ(cos[0]["no"], 1);
  EXPECT_EQ(cos[1]["title"], "Extra work");
  EXPECT_EQ(cos[0]["approvedDate"], "2026-10-01");
  EXPECT_EQ(cos[0]["params"]["override"], 300);
  // The ids differ by their position suffix.
  EXPECT_NE(cos[0]["id"], cos[1]["id"]);
  // Every window that opens the job names them the same.
  EXPECT_EQ(coMigrate(job, kEnv), out);
  // The lump sum is priced at its old amount through the override.
  EXPECT_DOUBLE_EQ(coCalc(cos[0], out, Json::object())["price"].get<double>(), 300);
}

TEST(ChangeOrderDocument, LinesThatCostNothingShareThePrice) {
  // Three lines that cost nothing under a $300 typed price. The document is expected to give each
  // line $100, report no schedule change since there are no days, and print no nan.
  Json co = hoursOnly(0, {{"override", 300}});
  co["lines"] = {
      {{"desc", "One"}, {"qty", 0}}, {{"desc", "Two"}, {"qty", 0}}, {{"desc", "Three"}, {"qty", 0}}};
  co["status"] = "Approved";
  const Json job = lineItemJob(Json::array(), {{"changeOrders", Json::array({co})}});
  const std::string text = Docs::docText(coModel(job, "co1", Json::object(), kEnv));
  EXPECT_NE(text.find("- One | 0 | $100"), std::string::npos) << text;
  EXPECT_NE(text.find("- Three | 0 | $100"), std::string::npos) << text;
  EXPECT_NE(text.find("Schedule: no change to the completion date."), std::string::npos) << text;
  EXPECT_EQ(text.find("nan"), std::string::npos) << text;
}

}  // namespace
}  // namespace qv::Billing
