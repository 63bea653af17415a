/*
 * Changes the payment state of a job's invoices by marking one paid, undoing that, or deleting it.
 * Each call returns either a changed job or a declined answer when the id is not found. Deleting
 * records the invoice id in the job's gone list, frees the change orders it billed, and reports
 * the accounting id to void.
 */
#include "customer/billing.h"
#include "customer/billing_parts.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"

namespace qv::Billing {
namespace {

constexpr size_t kGoneKept = 3000;

}  // namespace

void addGone(Json& job, const Json& id) {
  if (!job["gone"].is_array()) job["gone"] = Json::array();
  Json& gone = job["gone"];
  gone.push_back(id);
  // The gone list keeps only the newest 3000 ids; older ones are erased from the front.
  if (gone.size() > kGoneKept)
    gone.erase(gone.begin(), gone.begin() + static_cast<long>(gone.size() - kGoneKept));
}

Json markPaid(const Json& job, const std::string& id, const std::string& method, const Json& env) {
  const int at = indexOf(field(job, "invoices"), id);
  if (at < 0) return declined("That invoice is gone.");
  Json out = job;
  Json& inv = out["invoices"][static_cast<size_t>(at)];
  // The date comes from env today, and an empty method is recorded as Check.
  inv["paid"] = {{"date", field(env, "today")}, {"method", method.empty() ? "Check" : method}};
  return changed(std::move(out), "Invoice " + numberText(field(inv, "no")) + " marked paid.");
}

Json undoPaid(const Json& job, const std::string& id) {
  const int at = indexOf(field(job, "invoices"), id);
  if (at < 0) return declined("That invoice is gone.");
  Json out = job;
  Json& inv = out["invoices"][static_cast<size_t>(at)];
  inv["paid"] = nullptr;
  // When a payment was recorded under the invoice's qbo entry, the notice says that payment
  // remains in the accounting system.
  const bool inBooks = !blank(field(field(inv, "qbo"), "payment"));
  return changed(std::move(out), inBooks ? "The payment is still in QuickBooks. Delete it there if it was "
                                           "recorded by mistake."
                                         : "Invoice " + numberText(field(inv, "no")) + " is unpaid again.");
}

Json deleteInvoice(const Json& job, const std::string& id) {
  const int at = indexOf(field(job, "invoices"), id);
  if (at < 0) return declined("That invoice is gone.");
  const Json inv = job["invoices"][static_cast<size_t>(at)];
  // A paid invoice can't be deleted, so undoPaid has to come first.
  if (truthy(field(inv, "paid"))) return declined("A paid invoice can't be deleted.");
  Json out = job;
  out["invoices"].erase(static_cast<size_t>(at));
  addGone(out, field(inv, "id"));
  const std::string no = numberText(field(inv, "no"));
  // The change orders it billed can be billed again.
  if (out["changeOrders"].is_array()) {
    for (Json& co : out["changeOrders"]) {
      // Change orders are matched by the invoice number text, because invoiceChangeOrders stamps
      // them with the number, not the id.
      if (!blank(field(co, "invoiced")) && numberText(field(co, "invoiced")) == no) co.erase("invoiced");
    }
  }
  Json answer = changed(std::move(out), "Invoice " + no + " deleted.");
  // The accounting push voids what it had of this invoice.
  const Json& books = field(field(inv, "qbo"), "id");
  // The void value is null when the invoice had no accounting id.
  answer["void"] = blank(books) ? Json(nullptr) : books;
  return answer;
}

}  // namespace qv::Billing
