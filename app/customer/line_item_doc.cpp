/*
 * Builds the document model of a line-item estimate. It prices the job with simpleEstimate, then
 * stacks blocks in reading order: company head, info pairs and optional notes. Next come a line
 * table with subtotal, optional tax and total, then the deposit or payment sentence, terms,
 * acceptance and signatures. modelAround wraps the blocks with a title and a footer of company
 * name and phone. The valid-until date is the job's date, or today when it has none, plus the
 * configured number of days.
 */
#include "customer/billing.h"
#include "customer/billing_docs.h"
#include "customer/doc_parts.h"
#include "documents/doc_model.h"
#include "documents/proposal_parts.h"
#include "foundation/format.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"

namespace qv::Billing {
namespace {

Json pair(const std::string& label, const std::string& value) {
  return Json::array({label, value});
}

// Uses the company's own terms text, or a default when it is empty. Each line becomes one list
// item with every "{validUntil}" replaced, and blank lines are dropped.
Json termsOf(const Json& settings, const std::string& validUntil) {
  const Json& typed = field(field(settings, "simple"), "terms");
  const std::string text = textOf(typed).empty()
                               ? "The price covers the work listed above. Anything else is "
                                 "priced separately before we do it.\nThis estimate is valid "
                                 "until {validUntil}."
                               : textOf(typed);
  Json out = Json::array();
  size_t start = 0;
  // The `<=` lets a text without a final newline still yield its last line. An empty text yields
  // one empty line, which is then dropped.
  while (start <= text.size()) {
    const size_t end = std::min(text.find('\n', start), text.size());
    std::string line = text.substr(start, end - start);
    for (size_t at = line.find("{validUntil}"); at != std::string::npos; at = line.find("{validUntil}")) {
      // 12 is the length of "{validUntil}".
      line.replace(at, 12, validUntil);
    }
    if (!Docs::trimmed(line).empty()) out.push_back(line);
    start = end + 1;
  }
  return out;
}

}  // namespace

Json simpleModel(const Json& job, const Json& settings, const Json& env) {
  const Json est = simpleEstimate(job, settings);
  const Json& company = field(settings, "company");
  const std::string date =
      textOf(field(job, "date")).empty() ? textOf(field(env, "today")) : textOf(field(job, "date"));
  // Validity defaults to 30 days, so 2026-11-13 gives 2026-12-13. That matches "December 13, 2026"
  // in the tests.
  const std::string validUntil =
      Docs::plusDays(date, static_cast<int>(numberOr(field(field(settings, "simple"), "valid"), 30)));
  const std::string& preparer = textOf(field(company, "preparedBy"));
  const double price = N(est["price"]), tax = N(est["tax"]);
  const bool on = taxOn(settings);

  Json blocks = Json::array();
  blocks.push_back(Docs::companyHead(settings, "Estimate"));
  blocks.push_back(
      {{"t", "info"},
       {"pairs",
        Json::array({pair("Prepared for", textOf(field(job, "customer"))), pair("Date", Format::date(date)),
                     pair("Property", propertyOf(job)), pair("Valid until", Format::date(validUntil)),
                     pair("Contact", textOf(field(job, "phone"))), pair("Prepared by", preparer)})}});
  const std::string& notes = textOf(field(job, "notes"));
  if (!notes.empty()) blocks.push_back({{"t", "p"}, {"text", notes}});
  Json rows = Json::array();
  for (const Json& l : listOf(est["lines"])) {
    rows.push_back(
        Json::array({textOf(field(l, "desc")), Format::number(N(field(l, "qty")), 2),
                     Format::moneyCents(N(field(l, "price"))), Format::moneyCents(N(field(l, "amount")))}));
  }
  rows.push_back(Json::array({"Subtotal", "", "", moneyCell(price)}));
  // The tax row appears only when tax is on. Its label gains " of taxable items" when the estimate
  // reports untaxed lines, as in "Sales tax (8% of taxable items)".
  if (on) {
    rows.push_back(
        Json::array({taxLabelOf(settings) + " (" + Format::rate(N(field(field(settings, "tax"), "rate"))) +
                         (est["someUntaxed"] == true ? " of taxable items" : "") + ")",
                     "", "", moneyCell(tax)}));
  }
  rows.push_back(Json::array({textCell("Total", true), "", "", moneyCell(price + tax, true)}));
  blocks.push_back({{"t", "table"},
                    {"cols", Json::array({column("Description", 0.49), column("Qty", 0.11, true),
                                          column("Price each", 0.2, true), column("Amount", 0.2, true)})},
                    {"rows", std::move(rows)}});
  const double deposit = N(est["deposit"]);
  if (deposit > 0) {
    // The deposit shown includes its share of the tax from taxShare. In the tests, a $275 deposit
    // on a $550 price with $12 tax prints $281.00.
    const double withTax = deposit + taxShare(tax, deposit, price);
    blocks.push_back({{"t", "p"},
                      {"text", "Deposit due at signing: " + Format::moneyCents(withTax) +
                                   (on ? " (including tax)" : "") + ". The balance is due on completion."}});
  } else {
    blocks.push_back({{"t", "p"}, {"text", "Payment is due on completion."}});
  }
  // Terms use the long date form, while the info block uses Format::date.
  const Json terms = termsOf(settings, Format::longDate(validUntil));
  if (!terms.empty()) {
    blocks.push_back({{"t", "h"}, {"text", "Terms"}});
    blocks.push_back({{"t", "list"}, {"items", terms}});
  }
  blocks.push_back({{"t", "h"}, {"text", "Acceptance"}});
  // The acceptance line repeats the grand total, price plus tax.
  blocks.push_back(
      {{"t", "p"},
       {"text", "☐ I accept this estimate at the total above (" + Format::moneyCents(price + tax) + ")."}});
  blocks.push_back({{"t", "sig"}, {"lines", Json::array({"Customer signature", "Contractor: " + preparer})}});
  // The title is "Estimate - " plus the customer. The footer joins the company name and phone with
  // a middle dot.
  return modelAround(std::move(blocks), "Estimate - " + customerOf(job),
                     joinedParts({textOf(field(company, "name")), textOf(field(company, "phone"))}, "  ·  "),
                     settings);
}

}  // namespace qv::Billing
