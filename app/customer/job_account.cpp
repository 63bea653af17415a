/*
 * Works out what a job is owed, invoiced and paid. invoiceTotal sums each line's amount and tax,
 * and overdue compares the due date with today. accountOf adds counted change orders and their tax
 * to the option price and tax, then sums non-design invoices into invoiced, paid and the ids still
 * open.
 */
#include <algorithm>

#include "customer/billing.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"

namespace qv::Billing {

double invoiceTotal(const Json& invoice) {
  double total = 0;
  for (const Json& line : listOf(field(invoice, "lines")))
    total += N(field(line, "amount")) + N(field(line, "tax"));
  return Engine::ROUND(total, 2);
}

bool overdue(const Json& invoice, const std::string& today) {
  if (truthy(field(invoice, "paid"))) return false;
  const std::string& due = textOf(field(invoice, "due"));
  // Dates compare as text, which orders same-width ISO dates correctly. An invoice due today isn't
  // overdue until the next day, and one without a due date never is.
  return !due.empty() && due < today;
}

// Design invoices count only while a design agreement credits its fee
// toward the job, and no job carries such an agreement yet.
Json accountOf(const Json& job, const Json& option, double optionTax, const Json& settings) {
  const double contract = N(field(option, "price"));
  double co = 0, tax = optionTax, invoiced = 0, paid = 0;
  for (const Json& c : listOf(field(job, "changeOrders"))) {
    if (!coCounts(c)) continue;
    co += N(field(c, "amount"));
    tax += coTax(c, settings);
  }
  Json open = Json::array();
  for (const Json& inv : listOf(field(job, "invoices"))) {
    if (field(inv, "ref") == "design") continue;
    const double total = invoiceTotal(inv);
    invoiced += total;
    if (truthy(field(inv, "paid"))) {
      paid += total;
    } else {
      // Unpaid invoices go to open by id; paid ones add their total to paid.
      open.push_back(field(inv, "id"));
    }
  }
  co = Engine::ROUND(co, 2);
  tax = Engine::ROUND(tax, 2);
  // The balance is contract + change orders + tax - paid, floored at zero, so an overpayment shows
  // 0 rather than a credit.
  return {{"contract", contract},
          {"co", co},
          {"tax", tax},
          {"invoiced", Engine::ROUND(invoiced, 2)},
          {"paid", Engine::ROUND(paid, 2)},
          {"balance", std::max(0.0, Engine::ROUND(contract + co + tax - paid, 2))},
          {"open", std::move(open)}};
}

// Recomputes the estimate and option from scratch, so it gives the same account invoiceStep shows
// for the same job, settings and env.
Json invoiceTotals(const Json& job, const Json& settings, const Json& env) {
  const Json est = estimateOf(job, settings, env);
  const Json option = optionOf(job, est);
  return accountOf(job, option, optionTax(option, job, settings), settings);
}

}  // namespace qv::Billing
