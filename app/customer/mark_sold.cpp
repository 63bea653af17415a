/*
 * Builds the mark-sold dialog, applies the user's answers to a job, and renders the bar that shows
 * whether a job is sold. markSoldDialog reads the job's estimate and payment schedule to offer an
 * option, a status and a deposit amount for each option. markSold takes the dialog's choice back,
 * records the start date, option, status and sold date, locks the price through Price::lockSold
 * and, when asked, records the first payment through payFirst. soldBar summarises the result
 * afterwards; none of the three edits the job passed in.
 */
#include <string>

#include "customer/billing.h"
#include "customer/billing_parts.h"
#include "foundation/format.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "pricing/price.h"

namespace qv::Billing {
namespace {

const Json kMethods = Json::array({"Check", "Card", "Cash", "Bank transfer", "Other"});
const Json kStatuses = Json::array({"Sold", "Done", "Sent", "Estimate", "Lead", "Lost"});

bool soldOrDone(const Json& status) {
  return status == "Sold" || status == "Done";
}

// Options are offered only where the customer had a choice.
bool offersOptions(const Json& job, const Json& est) {
  return field(job, "trade") != "simple" && field(est, "single") != true;
}

// Returns the first invoice whose ref is "ms0" and whose paid field is truthy, or null when there
// is none. The dialog, markSold and soldBar use it so a deposit is never offered or recorded
// twice.
const Json* paidDeposit(const Json& job) {
  for (const Json& inv : listOf(field(job, "invoices"))) {
    if (field(inv, "ref") == "ms0" && truthy(field(inv, "paid"))) return &inv;
  }
  return nullptr;
}

// "Better · $12,000", or the price alone where there was one price.
std::string optionText(const Json& job, const Json& est) {
  const Json option = optionOf(job, est);
  const std::string price = Format::money(N(field(option, "price")));
  if (!offersOptions(job, est)) return price;
  return textOf(field(option, "name")) + " · " + price;
}

// Takes the first scheduled payment for one option and adds the part of the option's tax that
// taxShare gives to that amount, so the dialog's "Yes, $…" label shows the first payment with its
// tax.
double firstPayment(const Json& option, const Json& job, const Json& settings, const Json& est) {
  const double amount = N(field(itemAt(schedule(option, job, settings, est), 0), "amount"));
  return amount + taxShare(optionTax(option, job, settings), amount, N(field(option, "price")));
}

}  // namespace

Json markSoldDialog(const Json& job, const Json& settings, const Json& env) {
  const Json est = estimateOf(job, settings, env);
  const bool offered = offersOptions(job, est);
  Json options = Json::array();
  Json amounts = Json::object();
  for (const Json& o : listOf(field(est, "options"))) {
    const std::string& name = textOf(field(o, "name"));
    if (offered) options.push_back({{"name", name}, {"price", Format::money(N(field(o, "price")))}});
    amounts[name] = "Yes, " + Format::moneyCents(firstPayment(o, job, settings, est));
  }
  // The choice starts as the estimate's current option and switches to the signed choice only when
  // that name is among the offered options. When nothing is offered the list is empty and the
  // field is sent as "Price".
  std::string chosen = textOf(field(optionOf(job, est), "name"));
  const std::string& signedChoice = textOf(field(field(job, "signature"), "choice"));
  for (const Json& o : options) {
    if (field(o, "name") == signedChoice) chosen = signedChoice;
  }
  // The three deposit cases are checked in order: a paid deposit invoice is only reported;
  // otherwise an "all" invoice rules a deposit out; otherwise the user may record one, defaulting
  // to "Check".
  Json deposit;
  if (const Json* inv = paidDeposit(job)) {
    const std::string& method = textOf(field(field(*inv, "paid"), "method"));
    deposit = {{"paid", true},
               {"text", "Yes: " + Format::moneyCents(invoiceTotal(*inv)) + " on " +
                            Format::date(textOf(field(field(*inv, "paid"), "date"))) +
                            (method.empty() ? "" : " (" + method + ")") + ", invoice #" +
                            numberText(field(*inv, "no")) + "."}};
  } else if (const Json* all = invoiceWithRef(job, "all")) {
    // Billed line by line: a deposit would bill that work again.
    deposit = {{"paid", false},
               {"text", "Every line is already billed on invoice #" + numberText(field(*all, "no")) + "."}};
  } else {
    deposit = {{"paid", false},       {"yes", amounts},    {"no", "Not yet"},
               {"methods", kMethods}, {"method", "Check"}, {"methodLabel", "Paid by"}};
  }
  return {{"optionLabel", "Option the customer chose"},
          {"options", std::move(options)},
          {"option", offered ? chosen : "Price"},
          {"statusLabel", "Job status"},
          {"statuses", kStatuses},
          {"status", "Sold"},
          {"startLabel", "Start date"},
          {"start", textOf(field(field(job, "sold"), "start"))},
          {"depositLabel", "Deposit received?"},
          {"deposit", std::move(deposit)}};
}

Json markSold(const Json& job, const Json& settings, const Json& env, const Json& choice) {
  const Json before = estimateOf(job, settings, env);
  Json out = job.is_object() ? job : Json::object();
  if (!out["sold"].is_object()) out["sold"] = Json::object();
  const std::string& start = textOf(field(choice, "start"));
  // Start is always written, so an empty choice clears an earlier start date.
  out["sold"]["start"] = start;
  if (offersOptions(job, before) && !textOf(field(choice, "option")).empty()) {
    out["sold"]["option"] = field(choice, "option");
  }
  const std::string status =
      textOf(field(choice, "status")).empty() ? "Sold" : textOf(field(choice, "status"));
  // The sold date is set to today only the first time the job becomes Sold or Done. Marking it
  // again keeps the original date, and other statuses leave the date alone.
  if (soldOrDone(status) && blank(field(out["sold"], "date"))) out["sold"]["date"] = field(env, "today");
  out["status"] = status;
  out = Price::lockSold(out, settings, env, field(field(job, "signature"), "lock"));

  Json answer = {{"job", out}};
  bool recorded = false;
  // A deposit is recorded only when the user said yes and no paid deposit invoice exists yet.
  // payFirst's answer replaces the plain one, and on error it is returned at once, without a
  // notice.
  if (!paidDeposit(out) && truthy(field(choice, "deposit"))) {
    const std::string& method = textOf(field(choice, "method"));
    answer =
        payFirst(out, settings, env,
                 {{"date", field(env, "today")}, {"method", method.empty() ? "Check" : method}}, nullptr);
    if (answer.contains("error")) return answer;
    recorded = true;
  }
  const Json& sold = answer["job"];
  // Example: status Sold, option Better at $12,000, a start date and a recorded deposit give
  // "Marked sold: Better · $12,000, starts <date>, deposit recorded.". The estimate is recomputed
  // from the returned job, after locking.
  std::string notice = status == "Sold" ? "Marked sold" : "Status: " + status;
  notice += ": " + optionText(sold, estimateOf(sold, settings, env));
  if (!start.empty()) notice += ", starts " + Format::date(start);
  if (recorded) notice += ", deposit recorded";
  answer["notice"] = notice + ".";
  return answer;
}

Json soldBar(const Json& job, const Json& settings, const Json& env) {
  const Json& status = field(job, "status");
  if (!soldOrDone(status)) {
    return {{"sold", false},
            {"button", "Mark sold"},
            {"text", "Customer said yes? Record the option, start date and deposit in one step."}};
  }
  Json parts = Json::array({textOf(status), optionText(job, estimateOf(job, settings, env))});
  const std::string& start = textOf(field(field(job, "sold"), "start"));
  if (!start.empty()) parts.push_back("starts " + Format::date(start));
  if (paidDeposit(job)) parts.push_back("deposit received");
  return {{"sold", true}, {"parts", std::move(parts)}};
}

}  // namespace qv::Billing
