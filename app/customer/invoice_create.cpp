/*
 * Builds the invoice lines for each way a job can be billed and hands them to newInvoice, with a
 * ref naming the source. The sources are one scheduled payment, approved change orders, a custom
 * amount, every estimate line, or a first payment made online. Later calls use the ref to find
 * what was already billed: "ms" plus the payment index, "co", "custom", "all". Billing by the
 * schedule and billing every line exclude each other. Change orders are stamped with the number of
 * the invoice that billed them.
 */
#include <cmath>
#include <string>

#include "customer/billing.h"
#include "customer/billing_parts.h"
#include "foundation/format.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"

namespace qv::Billing {
namespace {

// Shared refusal for any payment invoice once one invoice with ref "all" already bills every line.
const char* const kAllInvoiced = "Every line of this job is already invoiced.";

std::string coTitle(const Json& co) {
  for (const char* key : {"title", "desc"}) {
    const std::string& t = textOf(field(co, key));
    if (!t.empty()) return t;
  }
  return "extra work";
}

// A change order is billable only when it counts, has no invoice number yet and has a positive
// amount, so a zero or negative amount is never invoiced.
bool billable(const Json& co) {
  return coCounts(co) && blank(field(co, "invoiced")) && N(field(co, "amount")) > 0;
}

// "Sink (2 each × $150.00)": the quantity shows when it is not one.
std::string itemLine(const Json& line) {
  const double qty = N(field(line, "qty"));
  std::string desc = textOf(field(line, "desc"));
  if (qty == 1) return desc;
  const std::string& unit = textOf(field(line, "unit"));
  // An empty unit drops its space too: qty 2 with no unit gives "Sink (2 × $150.00)".
  return desc + " (" + Format::number(qty, 2) + (unit.empty() ? "" : " " + unit) + " × " +
         Format::moneyCents(N(field(line, "price"))) + ")";
}

}  // namespace

Json invoicePayment(const Json& job, const Json& settings, const Json& env, int index) {
  const std::string ref = "ms" + std::to_string(index);
  // The two checks refuse a second invoice for the same payment, and any payment invoice once
  // every line has been billed together.
  if (invoiceWithRef(job, ref)) return declined("That payment already has an invoice.");
  if (invoiceWithRef(job, "all")) return declined(kAllInvoiced);
  const Json est = estimateOf(job, settings, env);
  const Json option = optionOf(job, est);
  const Json payments = schedule(option, job, settings, est);
  // The schedule is rebuilt from the current estimate, so an index taken earlier can fall outside
  // it after the schedule shrank.
  if (index < 0 || static_cast<size_t>(index) >= payments.size()) return declined("That payment is gone.");
  const Json& p = payments[static_cast<size_t>(index)];
  const double amount = N(field(p, "amount"));
  // Tax is this payment's share of the option's tax, which taxShare splits by the payment amount
  // against the option price.
  const double tax = taxShare(optionTax(option, job, settings), amount, N(field(option, "price")));
  const Json line = {
      {"desc", tradeLabel(job) + ": " + textOf(field(p, "name"))}, {"amount", amount}, {"tax", tax}};
  return newInvoice(job, settings, env, Json::array({line}), ref);
}

Json invoiceChangeOrders(const Json& job, const Json& settings, const Json& env, const Json& coId) {
  Json lines = Json::array();
  std::vector<size_t> billed;
  const Json& cos = listOf(field(job, "changeOrders"));
  for (size_t i = 0; i < cos.size(); ++i) {
    const Json& co = cos[i];
    // A blank coId bills every billable change order; otherwise only the one whose id text matches
    // is billed.
    if (!billable(co) || (!blank(coId) && textOf(field(co, "id")) != textOf(coId))) continue;
    lines.push_back({{"desc", "Change order #" + numberText(field(co, "no")) + ": " + coTitle(co)},
                     {"amount", N(field(co, "amount"))},
                     {"tax", coTax(co, settings)}});
    // Indices are kept so that, once newInvoice has assigned a number, the same change orders in
    // the returned job can be stamped with it.
    billed.push_back(i);
  }
  if (lines.empty()) return declined("No approved change order is waiting for an invoice.");
  Json out = newInvoice(job, settings, env, lines, "co");
  const Json& no = out["invoice"]["no"];
  // Stamping the number makes billable reject these change orders next time, and lets
  // deleteInvoice find and clear them by that number.
  for (size_t i : billed) out["job"]["changeOrders"][i]["invoiced"] = no;
  return out;
}

Json invoiceOther(const Json& job, const Json& settings, const Json& env, const Json& desc,
                  const Json& amount) {
  // The amount is rounded to cents first; the negated comparison declines zero, negative and NaN
  // alike.
  const double a = Engine::ROUND(N(amount), 2);
  if (!(a > 0)) return declined("Enter an amount.");
  const std::string text = textOf(desc).empty() ? "Payment" : textOf(desc);
  const Json line = {{"desc", text}, {"amount", a}, {"tax", lumpTax(a, settings)}};
  return newInvoice(job, settings, env, Json::array({line}), "custom");
}

Json invoiceAllLines(const Json& job, const Json& settings, const Json& env) {
  // Billing every line is refused once payments are billed by the schedule, since both would bill
  // the same work.
  if (billedBySchedule(job)) return declined("This job already bills by its payment schedule.");
  const Json est = simpleEstimate(job, settings);
  if (field(est, "hasWork") != true) return declined("Add a line with a price first.");
  const double rate = N(field(field(settings, "tax"), "rate"));
  const bool on = taxOn(settings);
  Json lines = Json::array();
  for (const Json& l : listOf(field(est, "lines"))) {
    const double amount = N(field(l, "amount"));
    // Tax is figured per line at the settings rate, only when tax is on and the line is marked
    // taxable: 200 at rate 0.08 gives 16.00.
    const double tax = on && field(l, "taxable") == true ? Engine::ROUND(amount * rate, 2) : 0;
    lines.push_back({{"desc", itemLine(l)}, {"amount", amount}, {"tax", tax}});
  }
  return newInvoice(job, settings, env, lines, "all");
}

Json payFirst(const Json& job, const Json& settings, const Json& env, const Json& paid, const Json& cents) {
  Json out = {{"job", job}, {"notice", ""}};
  int at = -1;
  const Json& invoices = listOf(field(job, "invoices"));
  // The loop stops at the first invoice whose ref is ms0, the deposit invoice.
  for (size_t i = 0; i < invoices.size() && at < 0; ++i) {
    if (field(invoices[i], "ref") == "ms0") at = static_cast<int>(i);
  }
  // A deposit invoice beside the invoice of every line would bill the same
  // work twice; the payment belongs on that invoice, which the contractor
  // marks paid.
  if (at < 0 && invoiceWithRef(job, "all")) return declined(kAllInvoiced);
  if (at < 0) {
    const Json est = estimateOf(job, settings, env);
    const Json option = optionOf(job, est);
    const Json first = itemAt(schedule(option, job, settings, est), 0);
    const double amount = N(field(first, "amount"));
    const double tax = taxShare(optionTax(option, job, settings), amount, N(field(option, "price")));
    const std::string desc = tradeLabel(job) + ": " + textOf(field(first, "name"));
    Json line = {{"desc", desc}, {"amount", amount}, {"tax", tax}};
    if (!blank(cents)) {
      // The online payment arrives in cents: 12345 becomes 123.45.
      const double online = Engine::ROUND(N(cents) / 100, 2);
      // An amount paid online is what was paid: the invoice says so
      // rather than disagree with the payment.
      if (std::abs(online - (amount + tax)) > 0.01 + 1e-9) {
        // A gap above one cent replaces the line: an amount of 1000 with tax of 80, against 1100
        // paid online, becomes one untaxed line of 1100.
        line = {{"desc", desc + " (paid online)"}, {"amount", online}, {"tax", 0}};
      }
    }
    out = newInvoice(job, settings, env, Json::array({line}), "ms0");
    // newInvoice pushes the new invoice last, so its index is the last one in the returned job.
    at = static_cast<int>(out["job"]["invoices"].size()) - 1;
  }
  Json& inv = out["job"]["invoices"][static_cast<size_t>(at)];
  // An invoice that is already paid keeps its recorded payment; otherwise the date falls back to
  // env today when none is given.
  if (!truthy(field(inv, "paid"))) {
    inv["paid"] = {{"date", pick(field(paid, "date"), field(env, "today"))},
                   {"method", field(paid, "method")}};
  }
  return out;
}

}  // namespace qv::Billing
