/*
 * Tests the billing actions and screens by chaining them: each action's returned job and settings
 * feed the next call. Most cases start from thousandJob with taxedSettings and the fixed kEnv.
 * They then check invoice numbers, notices, stored fields and what invoiceStep or invoiceTotals
 * show afterwards. The last cases cover the size of the gone list, merging the invoice counter and
 * keeping ids distinct.
 */
#include <gtest/gtest.h>

#include <string>

#include "customer/billing.h"
#include "customer/billing_docs.h"
#include "customer/billing_screens.h"
#include "customer/billing_test_jobs.h"
#include "documents/doc_model.h"
#include "foundation/ids.h"
#include "records/invoice_counter.h"

namespace qv::Billing {
namespace {

using testing::envOn;
using testing::kEnv;
using testing::lineItemJob;
using testing::taxedSettings;

// A $1,000 line-item job, half of it up front.
Json thousandJob() {
  return lineItemJob(Json::array({{{"desc", "Fence"}, {"qty", 1}, {"price", 1000}}}), {{"depPct", 0.5}});
}

// With the counter at 1005, the invoice gets 1005 and the returned settings hold 1006. Deleting
// the invoice leaves its id in gone. Reusing those settings gives 1006, so the deleted number is
// not handed out again. Only the first invoice's notice also reports the job marked Sold.
TEST(Invoices, NumbersComeFromTheCounterAndAreNeverGivenAgain) {
  Json settings = taxedSettings();
  settings["invoice"]["next"] = 1005;
  const Json first = invoiceOther(thousandJob(), settings, kEnv, "Permit", 100);
  EXPECT_EQ(first["invoice"]["no"], "1005");
  EXPECT_EQ(first["settings"]["invoice"]["next"], 1006);
  EXPECT_EQ(first["notice"], "Invoice 1005 created. Job marked Sold.");
  EXPECT_EQ(first["job"]["status"], "Sold");

  const Json deleted = deleteInvoice(first["job"], first["invoice"]["id"].get<std::string>());
  EXPECT_EQ(deleted["notice"], "Invoice 1005 deleted.");
  EXPECT_TRUE(deleted["job"]["invoices"].empty());
  EXPECT_EQ(deleted["job"]["gone"], Json::array({first["invoice"]["id"]}));
  const Json again = invoiceOther(deleted["job"], first["settings"], kEnv, "Permit", 100);
  EXPECT_EQ(again["invoice"]["no"], "1006");
  EXPECT_EQ(again["notice"], "Invoice 1006 created.");
}

// With dueDays 0, the due date equals the invoice date and the document prints "On receipt". The
// invoice is not overdue on that day but is on the next. The step's state text follows the env's
// today. An empty description becomes "Payment".
TEST(Invoices, DueDaysZeroIsOnReceiptAndOverdueTheNextDay) {
  Json settings = taxedSettings();
  settings["invoice"]["dueDays"] = 0;
  const Json made = invoiceOther(thousandJob(), settings, kEnv, "", 100);
  const Json& inv = made["invoice"];
  EXPECT_EQ(inv["due"], inv["date"]);
  EXPECT_EQ(inv["lines"][0]["desc"], "Payment");
  EXPECT_FALSE(overdue(inv, "2026-11-13"));
  EXPECT_TRUE(overdue(inv, "2026-11-14"));
  const std::string text =
      Docs::docText(invoiceModel(made["job"], inv["id"].get<std::string>(), settings, kEnv));
  EXPECT_NE(text.find("Due: On receipt"), std::string::npos) << text;

  const Json step = invoiceStep(made["job"], settings, envOn("2026-11-14"));
  EXPECT_EQ(step["invoices"][0]["state"], "Overdue");
  EXPECT_EQ(invoiceStep(made["job"], settings, kEnv)["invoices"][0]["state"], "Due Nov 13, 2026");
}

// Each refused action returns only an error object: a zero amount, a job with no priced line, and
// deleting a paid invoice.
TEST(Invoices, DeclinedActionsChangeNothing) {
  const Json settings = taxedSettings();
  EXPECT_EQ(invoiceOther(thousandJob(), settings, kEnv, "x", 0), Json({{"error", "Enter an amount."}}));
  EXPECT_EQ(invoiceAllLines(lineItemJob(Json::array({{{"desc", "Note only"}}})), settings, kEnv),
            Json({{"error", "Add a line with a price first."}}));
  Json paid = thousandJob();
  paid["invoices"] = {
      {{"id", "inv1"}, {"no", "1001"}, {"paid", {{"date", "2026-11-01"}, {"method", "Cash"}}}}};
  EXPECT_EQ(deleteInvoice(paid, "inv1"), Json({{"error", "A paid invoice can't be deleted."}}));
}

// Only the Approved change order is billed: $500 with $40 tax, which is 8%. The Draft one is left
// out. Deleting the invoice removes the invoiced mark, so the step offers the button for one order
// again.
TEST(Invoices, DeletingAnInvoiceFreesTheChangeOrdersItBilled) {
  const Json settings = taxedSettings();
  Json job = thousandJob();
  job["changeOrders"] = {
      {{"id", "co1"}, {"no", 1}, {"title", "Gate"}, {"status", "Approved"}, {"amount", 500}},
      {{"id", "co2"}, {"no", 2}, {"title", "Paint"}, {"status", "Draft"}, {"amount", 300}}};
  const Json billed = invoiceChangeOrders(job, settings, kEnv, nullptr);
  ASSERT_EQ(billed["invoice"]["lines"].size(), 1u);
  EXPECT_EQ(billed["invoice"]["lines"][0]["desc"], "Change order #1: Gate");
  EXPECT_EQ(billed["invoice"]["lines"][0]["tax"], 40);
  EXPECT_EQ(billed["job"]["changeOrders"][0]["invoiced"], "1001");
  EXPECT_TRUE(invoiceStep(billed["job"], settings, kEnv)["coButton"].is_null());

  const Json freed = deleteInvoice(billed["job"], billed["invoice"]["id"].get<std::string>());
  EXPECT_FALSE(freed["job"]["changeOrders"][0].contains("invoiced"));
  EXPECT_EQ(invoiceStep(freed["job"], settings, kEnv)["coButton"], "Invoice 1 change order");
}

// The schedule's deposit is 54000 cents. A payment within one cent of that is stored as the
// schedule's $500 plus $40 tax. Two cents off is stored as the amount paid, with no tax split and
// "(paid online)" added. Null cents means a payment made by hand.
TEST(Invoices, AnOnlineDepositThatDiffersFromTheScheduleIsInvoicedAsPaid) {
  const Json settings = taxedSettings();
  // The schedule's deposit is $500 plus $40 tax.
  struct Case {
    const char* what;
    Json cents;
    const char* desc;
    double amount, tax;
  } cases[] = {
      {"a cent off is the schedule's", 54001, "Line-item estimate: Deposit at signing", 500, 40},
      {"two cents off is what was paid", 54002, "Line-item estimate: Deposit at signing (paid online)",
       540.02, 0},
      {"paid by hand", nullptr, "Line-item estimate: Deposit at signing", 500, 40},
  };
  for (const auto& c : cases) {
    const Json out = payFirst(thousandJob(), settings, kEnv, {{"method", "Card"}}, c.cents);
    const Json& inv = out["job"]["invoices"][0];
    EXPECT_EQ(inv["ref"], "ms0") << c.what;
    EXPECT_EQ(inv["lines"][0]["desc"], c.desc) << c.what;
    EXPECT_DOUBLE_EQ(inv["lines"][0]["amount"].get<double>(), c.amount) << c.what;
    EXPECT_DOUBLE_EQ(inv["lines"][0]["tax"].get<double>(), c.tax) << c.what;
    EXPECT_EQ(inv["paid"]["method"], "Card") << c.what;
  }
}

// Worked totals: the contract is 1000. Change orders "a" (Approved) and "c" (no status) count,
// giving 600, while "b" (Sent) does not. Tax is 80 + 40 + 8 = 128. The design invoice i2 is
// skipped, so invoiced and paid are both 540. Balance is 1728 - 540 = 1188. open is empty because
// the only unpaid invoice is the design one.
TEST(Invoices, TheAccountAddsApprovedChangeOrdersAndTheirTax) {
  Json job = thousandJob();
  job["changeOrders"] = {{{"id", "a"}, {"status", "Approved"}, {"amount", 500}},
                         {{"id", "b"}, {"status", "Sent"}, {"amount", 300}},
                         {{"id", "c"}, {"amount", 100}}};
  job["invoices"] = {
      {{"id", "i1"}, {"ref", "ms0"}, {"lines", {{{"amount", 500}, {"tax", 40}}}}, {"paid", {{"date", "x"}}}},
      {{"id", "i2"}, {"ref", "design"}, {"lines", {{{"amount", 900}, {"tax", 0}}}}, {"paid", nullptr}}};
  const Json a = invoiceTotals(job, taxedSettings(), kEnv);
  EXPECT_EQ(a["contract"], 1000);
  EXPECT_EQ(a["co"], 600);
  EXPECT_DOUBLE_EQ(a["tax"].get<double>(), 80 + 40 + 8);
  EXPECT_EQ(a["invoiced"], 540);
  EXPECT_EQ(a["paid"], 540);
  EXPECT_DOUBLE_EQ(a["balance"].get<double>(), 1000 + 600 + 128 - 540);
  EXPECT_TRUE(a["open"].empty());
}

// markPaid stores the env's date and the method. undoPaid clears paid, and when the invoice holds
// a qbo payment, its notice warns that the payment still exists in the linked books.
TEST(Invoices, PaymentsAndUndo) {
  const Json made = invoiceOther(thousandJob(), taxedSettings(), kEnv, "", 100);
  const std::string id = made["invoice"]["id"].get<std::string>();
  const Json paid = markPaid(made["job"], id, "Cash", kEnv);
  EXPECT_EQ(paid["notice"], "Invoice 1001 marked paid.");
  EXPECT_EQ(paid["job"]["invoices"][0]["paid"], Json({{"date", "2026-11-13"}, {"method", "Cash"}}));
  Json inBooks = paid["job"];
  inBooks["invoices"][0]["qbo"] = {{"payment", "77"}};
  const Json undone = undoPaid(inBooks, id);
  EXPECT_TRUE(undone["job"]["invoices"][0]["paid"].is_null());
  EXPECT_EQ(undone["notice"],
            "The payment is still in QuickBooks. Delete it there if it was recorded by mistake.");
}

// The second invoice is made at a later now, with the settings returned by the first. Filtering by
// its id gives exactly the whole step's second row. The account, schedule, button and methods stay
// the same, and an empty filter lists no invoices.
TEST(Invoices, AStepForOneInvoiceKeepsTheWholeAccount) {
  const Json settings = taxedSettings();
  const Json a = invoiceOther(thousandJob(), settings, kEnv, "First", 100);
  Json later = kEnv;
  later["now"] = 1789000060000;
  const Json b = invoiceOther(a["job"], a["settings"], later, "Second", 200);
  const std::string second = b["invoice"]["id"].get<std::string>();
  const Json paid = markPaid(b["job"], second, "Cash", kEnv)["job"];
  const Json whole = invoiceStep(paid, settings, kEnv);
  const Json part = invoiceStep(paid, settings, kEnv, Json::array({second}));
  ASSERT_EQ(part["invoices"].size(), 1u);
  EXPECT_EQ(part["invoices"][0], whole["invoices"][1]);
  EXPECT_EQ(part["invoices"][0]["state"], "Paid Nov 13, 2026");
  for (const char* key : {"account", "schedule", "coButton", "methods"})
    EXPECT_EQ(part[key], whole[key]) << key;
  EXPECT_TRUE(invoiceStep(paid, settings, kEnv, Json::array())["invoices"].empty());
}

// addGone keeps at most 3000 ids and drops the oldest: after 3005 adds, ids 0 to 4 are gone, so
// the list runs from id5 to id3004.
TEST(Invoices, GoneKeepsTheNewestIds) {
  Json job = Json::object();
  for (int i = 0; i < 3005; ++i) addGone(job, "id" + std::to_string(i));
  ASSERT_EQ(job["gone"].size(), 3000u);
  EXPECT_EQ(job["gone"][0], "id5");
  EXPECT_EQ(job["gone"][2999], "id3004");
}

// The merged counter is the larger "next" of the two sides. When one side lacks "next", the
// other's value is kept, as in the third and fourth cases.
TEST(InvoiceCounter, MergedOrImportedSettingsKeepTheLargerCounter) {
  struct Case {
    Json arrived, here, next;
  } cases[] = {
      {{{"invoice", {{"next", 1003}}}}, {{"invoice", {{"next", 1010}}}}, 1010},
      {{{"invoice", {{"next", 1020}}}}, {{"invoice", {{"next", 1010}}}}, 1020},
      {{{"invoice", {{"dueDays", 7}}}}, {{"invoice", {{"next", 1010}}}}, 1010},
      {{{"invoice", {{"next", 1003}}}}, Json::object(), 1003},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Records::withInvoiceCounter(c.arrived, c.here)["invoice"]["next"], c.next)
        << c.arrived << c.here;
  }
}

// The same time with different random values gives different invoice and change-order ids. An
// invoice id is "inv", then the time in base36, then four more characters.
TEST(Ids, InvoicesAndChangeOrdersMadeInTheSameMillisecondDiffer) {
  Json a = kEnv, b = kEnv;
  b["random"] = {0.61, 0.22, 0.83, 0.44};
  Moment ma = Moment::from(a), mb = Moment::from(b);
  const std::string ia = Ids::invoice(ma), ib = Ids::invoice(mb);
  EXPECT_NE(ia, ib);
  EXPECT_EQ(ia.rfind("inv", 0), 0u);
  EXPECT_EQ(ia.size(), 3 + base36(1789000000000).size() + 4);
  EXPECT_NE(Ids::changeOrder(ma), Ids::changeOrder(mb));
}

}  // namespace
}  // namespace qv::Billing
