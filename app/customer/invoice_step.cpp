/*
 * Builds the screen data for a job's invoicing step. invoiceStep works out the estimate, the
 * chosen option, that option's tax and the account once. It passes them to accountLines,
 * scheduleTable and invoiceRows, and each turns its part into rows of labels and formatted money.
 * A schedule row is marked as invoiced, as covered by a whole-job invoice, or as offering a create
 * button. The only argument filters just the invoice list; the account, schedule, methods and
 * change-order button are always built from the whole job.
 */
#include "customer/billing.h"
#include "customer/billing_parts.h"
#include "customer/billing_screens.h"
#include "foundation/format.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"

namespace qv::Billing {
namespace {

// Passed unchanged to the screen under "methods".
const Json kMethods = Json::array({"Check", "Card", "Cash", "Bank transfer", "Other"});

Json line(const std::string& label, double amount) {
  return {{"label", label}, {"value", Format::moneyCents(amount)}};
}

// The order is fixed: contract first, then change orders and tax only when nonzero, then invoiced,
// paid and balance. A job whose trade is "simple" labels the first row as the line-item total
// instead of naming the option. A tax label set in settings replaces "Sales tax".
Json accountLines(const Json& job, const Json& account, const Json& option, const Json& settings) {
  Json out = Json::array();
  out.push_back(line(field(job, "trade") == "simple"
                         ? "Total of the line items"
                         : "Contract (" + textOf(field(option, "name")) + " option)",
                     N(account["contract"])));
  if (N(account["co"]) != 0) out.push_back(line("Change orders", N(account["co"])));
  if (N(account["tax"]) != 0) {
    const std::string& label = textOf(field(field(settings, "tax"), "label"));
    out.push_back(line(label.empty() ? "Sales tax" : label, N(account["tax"])));
  }
  out.push_back(line("Invoiced", N(account["invoiced"])));
  out.push_back(line("Paid", N(account["paid"])));
  out.push_back(line("Balance", N(account["balance"])));
  return out;
}

// Each payment's shown amount adds taxShare of the option tax for that payment against the option
// price. So when tax is on, the rows include tax, and the heading says so.
Json scheduleTable(const Json& job, const Json& option, double tax, const Json& settings, const Json& est) {
  const Json payments = schedule(option, job, settings, est);
  const double price = N(field(option, "price"));
  // A line-item job invoiced line by line has billed the whole price: its
  // schedule offers nothing more.
  const Json* everyLine = invoiceWithRef(job, "all");
  Json rows = Json::array();
  for (size_t i = 0; i < payments.size(); ++i) {
    const Json& p = payments[i];
    const double amount = N(field(p, "amount"));
    Json row = {{"index", i},
                {"name", textOf(field(p, "name"))},
                {"pct", Format::percent(N(field(p, "pct")))},
                {"amount", Format::moneyCents(amount + taxShare(tax, amount, price))}};
    // A payment's own invoice carries ref "ms" plus its index, so the first payment matches "ms0".
    // That invoice is checked before the whole-job one, so the row shows its number and whether it
    // is paid or only sent.
    if (const Json* inv = invoiceWithRef(job, "ms" + std::to_string(i))) {
      // Built by appending: GCC 12 misreads "literal" + std::string as an overflowing copy.
      std::string done = "#";
      done.append(numberText(field(*inv, "no"))).append(truthy(field(*inv, "paid")) ? " paid" : " sent");
      row["invoiced"] = done;
    } else if (everyLine) {
      std::string on = "On invoice #";
      row["invoiced"] = on.append(numberText(field(*everyLine, "no")));
    } else {
      row["button"] = "Create invoice";
    }
    rows.push_back(std::move(row));
  }
  return {{"heading", taxOn(settings) ? "Payment schedule (incl. tax)" : "Payment schedule"}, {"rows", rows}};
}

// A filter that isn't an array, such as the default null, lets every invoice through. An array
// admits only ids equal to one of its entries, so an empty array admits none.
bool listed(const Json& only, const Json& id) {
  if (!only.is_array()) return true;
  for (const Json& o : only) {
    if (o == id) return true;
  }
  return false;
}

// Builds rows in the job's invoice order. The state reads "Paid" with the payment date when paid,
// else "Overdue" once overdue() says so, else "Due" with the due date. Line amounts include their
// tax.
Json invoiceRows(const Json& job, const std::string& today, const Json& only) {
  Json out = Json::array();
  for (const Json& inv : listOf(field(job, "invoices"))) {
    if (!listed(only, field(inv, "id"))) continue;
    const Json& paid = field(inv, "paid");
    const std::string no = numberText(field(inv, "no"));
    std::string state;
    if (truthy(paid)) {
      state = "Paid " + Format::date(textOf(field(paid, "date")));
    } else {
      state = overdue(inv, today) ? "Overdue" : "Due " + Format::date(textOf(field(inv, "due")));
    }
    Json lines = Json::array();
    for (const Json& l : listOf(field(inv, "lines"))) {
      lines.push_back({{"desc", textOf(field(l, "desc"))},
                       {"amount", Format::moneyCents(N(field(l, "amount")) + N(field(l, "tax")))}});
    }
    // canDelete is false for a paid invoice, matching deleteInvoice's refusal of paid invoices.
    Json row = {{"id", field(inv, "id")},
                {"no", no},
                {"title", "Invoice #" + no},
                {"date", Format::date(textOf(field(inv, "date")))},
                {"total", Format::moneyCents(invoiceTotal(inv))},
                {"state", state},
                {"overdue", overdue(inv, today)},
                {"paid", truthy(paid)},
                {"lines", std::move(lines)},
                {"canDelete", !truthy(paid)},
                {"doc", "inv:" + textOf(field(inv, "id"))}};
    // An invoice carrying a qbo id gets a delete question and button that also void it in the
    // linked books.
    if (!blank(field(field(inv, "qbo"), "id"))) {
      row["deleteQuestion"] =
          "Invoice " + no + " is in QuickBooks too. Delete it here and void it in QuickBooks?";
      row["deleteYes"] = "Delete and void";
    }
    out.push_back(std::move(row));
  }
  return out;
}

}  // namespace

Json invoiceStep(const Json& job, const Json& settings, const Json& env, const Json& only) {
  // The order matters: the option comes from the estimate, its tax from the option, and the
  // account from both.
  const Json est = estimateOf(job, settings, env);
  const Json option = optionOf(job, est);
  const double tax = optionTax(option, job, settings);
  const Json account = accountOf(job, option, tax, settings);
  // Counts change orders that coCounts accepts, that have no invoiced mark and that have a
  // positive amount; these are what the change-order button bills.
  int billable = 0;
  for (const Json& co : listOf(field(job, "changeOrders"))) {
    if (coCounts(co) && blank(field(co, "invoiced")) && N(field(co, "amount")) > 0) ++billable;
  }
  Json out = {{"account", accountLines(job, account, option, settings)},
              {"note", "Invoices keep the amounts they were created with."},
              {"schedule", scheduleTable(job, option, tax, settings, est)},
              {"invoices", invoiceRows(job, textOf(field(env, "today")), only)},
              {"methods", kMethods},
              {"other", {{"button", "Other invoice"}, {"desc", "Payment"}}}};
  // One billable order reads "Invoice 1 change order". With none, the key is null, which the tests
  // check to see the button is gone.
  out["coButton"] =
      billable > 0
          ? Json("Invoice " + std::to_string(billable) + (billable == 1 ? " change order" : " change orders"))
          : Json(nullptr);
  return out;
}

}  // namespace qv::Billing
