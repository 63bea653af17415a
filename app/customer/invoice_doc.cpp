/*
 * Builds the document model of one invoice from the job and settings, and modelAround wraps the
 * result. The model holds a company head, info pairs, a line table with tax and amount due, a job
 * account table, a paid stamp, payment instructions and an optional note. invoiceModel finds the
 * invoice by id and recomputes the estimate and chosen option to fill the job line and the
 * account. Each anonymous helper appends or produces one of these parts.
 */
#include "customer/billing.h"
#include "customer/billing_docs.h"
#include "customer/billing_parts.h"
#include "customer/doc_parts.h"
#include "documents/doc_model.h"
#include "foundation/format.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"

namespace qv::Billing {
namespace {

Json pair(const std::string& label, const std::string& value) {
  return Json::array({label, value});
}

void appendLines(Json& blocks, const Json& inv, const Json& settings) {
  Json rows = Json::array();
  // Tax is summed over the lines and shown as one row at the settings rate; no tax row appears
  // when the sum is zero.
  double tax = 0;
  for (const Json& line : listOf(field(inv, "lines"))) {
    rows.push_back(Json::array({textOf(field(line, "desc")), moneyCell(N(field(line, "amount")))}));
    tax += N(field(line, "tax"));
  }
  if (tax != 0) {
    rows.push_back(Json::array(
        {taxLabelOf(settings) + " (" + Format::rate(N(field(field(settings, "tax"), "rate"))) + ")",
         moneyCell(tax)}));
  }
  // The amount due comes from invoiceTotal, not from a sum of the rows just added.
  rows.push_back(Json::array({textCell("Amount due", true), moneyCell(invoiceTotal(inv), true)}));
  blocks.push_back({{"t", "table"},
                    {"cols", Json::array({column("Description", 0.75), column("Amount", 0.25, true)})},
                    {"rows", std::move(rows)}});
}

void appendAccount(Json& blocks, const Json& account, const Json& settings) {
  Json rows = Json::array();
  const auto add = [&](const std::string& label, double amount, bool always = false) {
    // Zero amounts are left out unless always is set, so a job without change orders shows no
    // change-order row, while paid to date shows even at zero.
    if (always || amount != 0) rows.push_back(Json::array({label, moneyCell(amount)}));
  };
  add("Contract price", N(account["contract"]));
  add("Change orders", N(account["co"]));
  add(taxLabelOf(settings), N(account["tax"]));
  add("Paid to date", N(account["paid"]), true);
  rows.push_back(Json::array({textCell("Remaining on the job (after payments received)", true),
                              moneyCell(N(account["balance"]), true)}));
  blocks.push_back({{"t", "h"}, {"text", "Job account"}});
  blocks.push_back({{"t", "table"},
                    {"cols", Json::array({column("", 0.75), column("", 0.25, true)})},
                    {"rows", std::move(rows)}});
}

std::string howToPay(const Json& settings) {
  const std::string& own = textOf(field(field(settings, "invoice"), "instructions"));
  const Json& company = field(settings, "company");
  const std::string& name = textOf(field(company, "name"));
  // With no instructions of its own, the text uses the company name, or "us" when that is blank.
  // Phone and email are appended after it when either is present.
  std::string text = own.empty() ? "Pay " + (name.empty() ? std::string("us") : name) +
                                       " by check or the payment method we agreed."
                                 : own;
  const std::string contact =
      joinedParts({textOf(field(company, "phone")), textOf(field(company, "email"))}, " · ");
  if (!contact.empty()) text += " Questions: " + contact;
  return text;
}

}  // namespace

Json invoiceModel(const Json& job, const std::string& id, const Json& settings, const Json& env) {
  const int at = indexOf(field(job, "invoices"), id);
  const Json& company = field(settings, "company");
  // An unknown id still yields a model, one holding only the company head.
  if (at < 0) {
    return modelAround(Json::array({Docs::companyHead(settings, "Invoice")}), "Invoice",
                       textOf(field(company, "name")), settings);
  }
  const Json& inv = job["invoices"][static_cast<size_t>(at)];
  const std::string no = numberText(field(inv, "no"));
  const std::string& date = textOf(field(inv, "date"));
  const std::string& due = textOf(field(inv, "due"));
  // Due shows as on receipt when the due date equals the invoice date or dueDays is set to zero.
  const bool onReceipt = due == date || (field(field(settings, "invoice"), "dueDays").is_number() &&
                                         N(field(field(settings, "invoice"), "dueDays")) == 0);
  const Json est = estimateOf(job, settings, env);
  const Json option = optionOf(job, est);

  Json blocks = Json::array();
  blocks.push_back(Docs::companyHead(settings, "Invoice " + no));
  blocks.push_back(
      {{"t", "info"},
       {"pairs", Json::array({pair("Invoice no.", no), pair("Date", Format::date(date)),
                              pair("Due", onReceipt ? "On receipt" : Format::date(due)),
                              pair("Bill to", textOf(field(job, "customer"))),
                              pair("Property", propertyOf(job)), pair("Job", jobLine(job, option))})}});
  appendLines(blocks, inv, settings);
  // The account is computed for the whole job with the option's tax, not for this invoice alone.
  appendAccount(blocks, accountOf(job, option, optionTax(option, job, settings), settings), settings);
  const Json& paid = field(inv, "paid");
  // A paid invoice gains a bold line with the payment date and, when it is known, the method.
  if (truthy(paid)) {
    const std::string& method = textOf(field(paid, "method"));
    blocks.push_back({{"t", "p"},
                      {"bold", true},
                      {"text", "PAID " + Format::date(textOf(field(paid, "date"))) +
                                   (method.empty() ? "" : " · " + method) + ". Thank you."}});
  }
  blocks.push_back({{"t", "h"}, {"text", "How to pay"}});
  blocks.push_back({{"t", "p"}, {"text", howToPay(settings)}});
  const std::string& note = textOf(field(field(settings, "invoice"), "note"));
  if (!note.empty()) blocks.push_back({{"t", "note"}, {"text", note}});
  // The footer joins the company name, phone and invoice number, skipping any that are blank.
  return modelAround(
      std::move(blocks), "Invoice " + no + " - " + customerOf(job),
      joinedParts({textOf(field(company, "name")), textOf(field(company, "phone")), "Invoice " + no},
                  "  ·  "),
      settings);
}

}  // namespace qv::Billing
