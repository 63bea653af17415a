/*
 * Tests line-item jobs from start to finish: estimate figures computed from the lines, the
 * estimate document's text, invoicing every line and the refusals that follow, the summary bar, a
 * built invoice PDF, and marking sold with a recorded deposit. The expected numbers reflect an 8%
 * tax rate and an env whose today is 2026-11-13. Each table test runs its cases in a loop and tags
 * failures with the case's description.
 */
#include <gtest/gtest.h>

#include <string>

#include "customer/billing.h"
#include "customer/billing_docs.h"
#include "customer/billing_screens.h"
#include "customer/billing_test_jobs.h"
#include "documents/doc_model.h"
#include "documents/pdf.h"
#include "documents/pdf_test_support.h"

namespace qv::Billing {
namespace {

using testing::kEnv;
using testing::lineItemJob;
using testing::taxedSettings;

// Each case gives the lines, an optional depPct, and the expected price, tax and deposit. The
// first case is 2×150 taxed plus 400 untaxed, so 700, with 8% of 300 = 24 tax and half of 700 =
// 350 deposit.
TEST(LineItems, PriceTaxAndDepositFromTheLines) {
  const struct {
    const char* what;
    Json items;
    Json depPct;
    double price, tax, deposit;
  } cases[] = {
      {"blank quantity counts as one, unticked lines untaxed",
       {{{"desc", "Sink"}, {"qty", 2}, {"price", 150}, {"tax", true}},
        {{"desc", "Labor"}, {"price", 400}, {"tax", false}}},
       0.5,
       700,
       24,
       350},
      {"lines without a name or an amount are dropped",
       {{{"desc", ""}, {"price", 0}}, {{"desc", "A"}, {"price", 10}}},
       nullptr,
       10,
       0.8,
       0},
      {"a credit total asks for no deposit", {{{"desc", "Credit"}, {"price", -200}}}, 0.5, -200, -16, 0},
      {"the deposit is capped at the price", {{{"desc", "A"}, {"price", 100}}}, 2, 100, 8, 100},
  };
  // A null depPct leaves the job as built, so the second case shows a deposit of 0 by default. The
  // credit case gets no deposit despite its 0.5, and depPct 2 is capped at the price of 100.
  for (const auto& c : cases) {
    Json job = lineItemJob(c.items);
    if (!c.depPct.is_null()) job["depPct"] = c.depPct;
    const Json est = simpleEstimate(job, taxedSettings());
    EXPECT_DOUBLE_EQ(est["price"].get<double>(), c.price) << c.what;
    EXPECT_DOUBLE_EQ(est["tax"].get<double>(), c.tax) << c.what;
    EXPECT_DOUBLE_EQ(est["deposit"].get<double>(), c.deposit) << c.what;
    // An estimate has three options whatever its lines.
    EXPECT_EQ(est["options"].size(), 3u);
  }
  // With no lines, the first check asks for a line with a price.
  EXPECT_EQ(simpleEstimate(lineItemJob(Json::array()), taxedSettings())["checks"][0]["label"],
            "Add at least one line with a price");
}

// Only the $150 sink is taxed, giving $12. Half of the $550 price is $275, and with its $6 of the
// tax the deposit prints as $281.00.
TEST(LineItems, MixedTaxPrintsOfTaxableItems) {
  const Json mixed = lineItemJob({{{"desc", "Sink"}, {"price", 150}, {"tax", true}},
                                  {{"desc", "Labor"}, {"price", 400}, {"tax", false}}},
                                 {{"depPct", 0.5}});
  const std::string text = Docs::docText(simpleModel(mixed, taxedSettings("materials"), kEnv));
  EXPECT_NE(text.find("- Sales tax (8% of taxable items) | $12.00"), std::string::npos) << text;
  EXPECT_NE(text.find("Deposit due at signing: $281.00 (including tax). The balance is due on completion."),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("This estimate is valid until December 13, 2026."), std::string::npos) << text;

  // A line with no tax flag is taxed, so the label drops " of taxable items". Without depPct, the
  // whole amount is due on completion.
  const Json allTaxed = lineItemJob({{{"desc", "Sink"}, {"price", 150}}});
  const std::string plain = Docs::docText(simpleModel(allTaxed, taxedSettings(), kEnv));
  EXPECT_NE(plain.find("- Sales tax (8%) | $12.00"), std::string::npos) << plain;
  EXPECT_NE(plain.find("Payment is due on completion."), std::string::npos) << plain;
}

// Invoicing every line puts quantity, unit and price each in the description, with tax per line:
// 24 on 300, and 0 on untaxed labor. The invoice's ref is "all".
TEST(LineItems, InvoiceNowBillsEveryLineWithItsQuantity) {
  const Json job =
      lineItemJob({{{"desc", "Sink"}, {"qty", 2}, {"unit", "each"}, {"price", 150}, {"tax", true}},
                   {{"desc", "Labor"}, {"qty", 1}, {"price", 400}, {"tax", false}}});
  const Json out = invoiceAllLines(job, taxedSettings(), kEnv);
  const Json& lines = out["invoice"]["lines"];
  EXPECT_EQ(lines[0], Json({{"desc", "Sink (2 each × $150.00)"}, {"amount", 300}, {"tax", 24}}));
  EXPECT_EQ(lines[1], Json({{"desc", "Labor"}, {"amount", 400}, {"tax", 0}}));
  EXPECT_EQ(out["invoice"]["ref"], "all");

  // Billed line by line, the job's schedule bills nothing more.
  const Json again = invoicePayment(out["job"], out["settings"], kEnv, 0);
  EXPECT_EQ(again["error"], "Every line of this job is already invoiced.");
  const Json step = invoiceStep(out["job"], out["settings"], kEnv);
  for (const Json& row : step["schedule"]["rows"]) {
    EXPECT_FALSE(row.contains("button")) << row;
    EXPECT_EQ(row["invoiced"], "On invoice #1001");
  }
}

// A job whose lines are all invoiced must refuse every route to a deposit invoice.
TEST(LineItems, BilledLineByLineTakesNoDepositInvoice) {
  const Json settings = taxedSettings();
  const Json job = lineItemJob({{{"desc", "Fence"}, {"price", 1000}}}, {{"depPct", 0.5}});
  const Json billed = invoiceAllLines(job, settings, kEnv);
  const Json refusal = {{"error", "Every line of this job is already invoiced."}};
  // By hand, paid online at the schedule's deposit, or paid online at
  // another amount: none may add a deposit invoice beside the invoice of
  // every line.
  for (const Json& cents : {Json(nullptr), Json(54000), Json(12345)}) {
    EXPECT_EQ(payFirst(billed["job"], billed["settings"], kEnv, {{"method", "Card"}}, cents), refusal)
        << cents;
  }
  EXPECT_EQ(markSold(billed["job"], billed["settings"], kEnv, {{"status", "Sold"}, {"deposit", true}}),
            refusal);
  // The dialog shows the deposit as unpaid and gives the invoice that already bills every line.
  const Json dialog = markSoldDialog(billed["job"], billed["settings"], kEnv);
  EXPECT_EQ(dialog["deposit"],
            Json({{"paid", false}, {"text", "Every line is already billed on invoice #1001."}}));
  // Saved without a deposit, the job is marked sold and keeps its one invoice.
  const Json sold = markSold(billed["job"], billed["settings"], kEnv, {{"status", "Sold"}});
  // Marking sold without a deposit leaves the invoice list exactly as it was.
  EXPECT_EQ(sold["job"]["invoices"], billed["job"]["invoices"]);
  EXPECT_EQ(sold["notice"], "Marked sold: $1,000.");
}

// Figures are compared as one "label value|" string per bar.
TEST(LineItems, TheSummaryBarShowsMoneyNotHours) {
  const Json settings = taxedSettings();
  const Json fence = lineItemJob({{{"desc", "Fence"}, {"price", 1000}}}, {{"depPct", 0.5}});
  Json partPaid = invoiceAllLines(fence, settings, kEnv)["job"];
  partPaid["invoices"].push_back({{"id", "i2"},
                                  {"no", "1002"},
                                  {"ref", "custom"},
                                  {"lines", {{{"amount", 100}, {"tax", 8}}}},
                                  {"paid", {{"date", "2026-11-13"}}}});
  const auto figures = [](const Json& bar) {
    std::string out;
    for (const Json& f : bar["figures"])
      out += f["label"].get<std::string>() + " " + f["value"].get<std::string>() + "|";
    return out;
  };
  const struct {
    const char* what;
    Json job;
    const char* figures;
    Json ready;
  } cases[] = {
      {"an estimate asks its deposit", fence, "Tax $80.00|Deposit $500.00|", "Ready to send"},
      {"a quick invoice asks no deposit", quickInvoiceJob(fence), "Tax $80.00|", nullptr},
      {"invoiced, it shows what is owed", partPaid,
       "Tax $80.00|Invoiced $1,188.00|Paid $108.00|Balance $972.00|", nullptr},
  };
  // The estimate alone shows "Ready to send". The partly paid case invoices 1,080 plus 108 =
  // 1,188. Its balance is 1,000 plus 80 tax, less the 108 paid: 972.
  for (const auto& c : cases) {
    const Json bar = itemsBar(c.job, settings, kEnv);
    EXPECT_EQ(bar["label"], "Line items") << c.what;
    // The price stays 1000 in every case, because the extra custom invoice does not add to it.
    EXPECT_EQ(bar["price"], 1000) << c.what;
    EXPECT_EQ(figures(bar), c.figures) << c.what;
    EXPECT_EQ(bar.value("ready", Json()), c.ready) << c.what;
    EXPECT_FALSE(bar.contains("hours")) << c.what;
  }
  // A job with no lines is unpriced and sends the user to the items step.
  const Json empty = itemsBar(lineItemJob(Json::array()), settings, kEnv);
  EXPECT_EQ(empty["priced"], false);
  EXPECT_EQ(empty["step"], "items");
}

// invoiceOther adds a "Permit" invoice of 120, so the amount due is 120 plus 8%, which is 129.60.
// qpdf --check must exit 0, and the extracted text must hold the heading, the terms and the
// footer.
TEST(InvoicePdf, PassesQpdfAndReadsBack) {
  Json settings = taxedSettings();
  settings["company"]["name"] = "Lee Fences";
  settings["company"]["phone"] = "555-0100";
  const Json made =
      invoiceOther(lineItemJob({{{"desc", "Fence"}, {"price", 1000}}}), settings, kEnv, "Permit", 120);
  const std::string id = made["invoice"]["id"].get<std::string>();
  const std::string pdf = Pdf::build(invoiceModel(made["job"], id, settings, kEnv)).bytes;
  const std::string path = pdftest::writeTemp("invoice.pdf", pdf);
  EXPECT_EQ(pdftest::run("qpdf --check '" + path + "'"), 0);
  const std::string text = pdftest::extractedText(path);
  for (const char* words : {"INVOICE 1001", "Permit", "Amount due $129.60", "Remaining on the job",
                            "Pay Lee Fences by check", "Lee Fences · 555-0100 · Invoice 1001"}) {
    EXPECT_NE(text.find(words), std::string::npos) << words << " in " << text;
  }
  // The PDF is named after the customer and the invoice number.
  EXPECT_EQ(docPdf("inv:" + id, made["job"], settings, kEnv)["name"], "Ann Lee - Invoice 1001.pdf");
}

// A line-item job offers no options. The deposit choice shows $540, which is $500 plus $40 tax.
TEST(MarkSold, SavesTheChoiceAndRecordsTheDeposit) {
  const Json settings = taxedSettings();
  const Json job = lineItemJob({{{"desc", "Fence"}, {"price", 1000}}}, {{"depPct", 0.5}});
  const Json dialog = markSoldDialog(job, settings, kEnv);
  EXPECT_TRUE(dialog["options"].empty());
  EXPECT_EQ(dialog["deposit"]["yes"]["Price"], "Yes, $540.00");
  const Json out =
      markSold(job, settings, kEnv,
               {{"status", "Sold"}, {"start", "2026-12-01"}, {"deposit", true}, {"method", "Cash"}});
  // The notice lists price, start date and deposit. The sold date is env's today, and the recorded
  // payment keeps its method.
  EXPECT_EQ(out["notice"], "Marked sold: $1,000, starts Dec 1, 2026, deposit recorded.");
  EXPECT_EQ(out["job"]["sold"]["date"], "2026-11-13");
  EXPECT_EQ(out["job"]["invoices"][0]["paid"]["method"], "Cash");
  EXPECT_EQ(markSoldDialog(out["job"], settings, kEnv)["deposit"]["text"],
            "Yes: $540.00 on Nov 13, 2026 (Cash), invoice #1001.");
  // Marking the job Lost afterwards still reports the price in its notice.
  const Json lost = markSold(out["job"], settings, kEnv, {{"status", "Lost"}});
  EXPECT_EQ(lost["notice"], "Status: Lost: $1,000.");
}

}  // namespace
}  // namespace qv::Billing
