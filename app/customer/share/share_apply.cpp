/*
 * Applies a share record's polled status to its job, once per outcome. applyShare first handles a
 * signature, either selling a proposal with its signed option and locked prices or approving a
 * change order. It then handles at most one payment state: paid, processing or failed. Each
 * outcome is marked in the record's `applied` flags, so a later poll with the same status changes
 * nothing. Payments become paid invoices through Billing. Their ids come from the share id, so a
 * device that applies the same payment finds the invoice already made. Billing answers pass
 * through take, which carries settings out when the invoice counter moved.
 */
#include <cmath>
#include <string>

#include "customer/billing.h"
#include "customer/billing_parts.h"
#include "customer/leads/leads.h"
#include "customer/share/share.h"
#include "customer/share/share_parts.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "foundation/table_args.h"
#include "pricing/price.h"

namespace qv::Share {
namespace {

// What applying one record's status works on: the job, the settings when
// an invoice number was taken, and what to tell the contractor.
struct Applying {
  Json job;
  Json settings;
  // Only take sets this, and applyShare returns settings only when it is set.
  bool settingsMoved = false;
  Json messages = Json::array();
};

// Only a job that isn't sold yet becomes "Sold" with a sold date when a proposal is signed.
bool notYetSold(const Json& status) {
  return blank(status) || status == "Lead" || status == "Estimate" || status == "Sent";
}

// An invoice made from a link's payment is named after the link, so every
// device that applies the same payment makes the same invoice.
std::string paymentInvoiceId(const std::string& shareId) {
  return "inv-" + shareId;
}

// Gives the index of the first element whose key equals value, or -1 when none matches.
int findIn(const Json& list, const char* key, const Json& value) {
  for (size_t i = 0; i < listOf(list).size(); ++i) {
    if (field(list[i], key) == value) return static_cast<int>(i);
  }
  return -1;
}

// Takes a billing action's answer: the job, and the settings when it
// moved the invoice counter.
void take(Applying& a, Json answer) {
  // The job is always replaced. Settings are taken only when the answer carries an object.
  a.job = std::move(answer["job"]);
  if (answer.contains("settings") && answer["settings"].is_object()) {
    a.settings = std::move(answer["settings"]);
    a.settingsMoved = true;
  }
}

void signProposal(Applying& a, const Json& record, const Json& signedBy, const Json& signature,
                  const std::string& date, const std::string& who, const Json& env) {
  // For "simple" trade jobs, the sold option isn't written and the message says "estimate" rather
  // than "proposal".
  const bool items = field(a.job, "trade") == "simple";
  const Json est = Billing::estimateOf(a.job, a.settings, env);
  const Json shown = Price::optionsShown(est);
  const Json& choice = field(signedBy, "choice");
  std::string option;
  // The first element of choice is the index of the option shown. When only one option is shown,
  // the sold option name comes from the estimate's options through itemAt(…, 1), not from the
  // shown list.
  if (choice.is_array() && !choice.empty() && choice[0].is_number()) {
    const int at = wholeArg(choice[0]);
    // A choice past the options shown is ignored: the job keeps its option.
    if (at >= 0 && static_cast<size_t>(at) < shown.size()) {
      const Json& picked =
          shown.size() > 1 ? shown[static_cast<size_t>(at)] : itemAt(field(est, "options"), 1);
      option = textOf(field(shown[static_cast<size_t>(at)], "name"));
      if (!a.job["sold"].is_object()) a.job["sold"] = Json::object();
      if (!items) a.job["sold"]["option"] = field(picked, "name");
    }
  }
  if (notYetSold(field(a.job, "status"))) {
    a.job["status"] = "Sold";
    if (!a.job["sold"].is_object()) a.job["sold"] = Json::object();
    a.job["sold"]["date"] = date;
    // An earlier lock under sold is removed when the job first becomes sold.
    a.job["sold"].erase("lock");
  }
  a.job["signature"] = signature;
  const std::string& choiceText = textOf(field(signature, "choice"));
  // The lock is the one sent: the prices the customer signed.
  Json signEnv = env;
  // Today becomes the signing date, so prices are locked as of the day the customer signed, not
  // the day the poll ran.
  signEnv["today"] = date;
  a.job = Price::lockSold(a.job, a.settings, signEnv, field(record, "lock"));
  if (items) {
    a.messages.push_back(who + " signed the estimate.");
  } else {
    // The signature's own choice text wins over the shown option's name.
    const std::string shownChoice = !choiceText.empty() ? choiceText : option;
    a.messages.push_back(who + " signed the proposal" +
                         (shownChoice.empty() ? "" : " (" + shownChoice + ")") + ".");
  }
}

void signChangeOrder(Applying& a, const std::string& coId, const Json& signature, const std::string& date,
                     const std::string& who) {
  // A change order that is no longer on the job is skipped, with no message.
  const int at = findIn(field(a.job, "changeOrders"), "id", coId);
  if (at < 0) return;
  Json& co = a.job["changeOrders"][static_cast<size_t>(at)];
  co["status"] = "Approved";
  co["approvedDate"] = date;
  co["signature"] = signature;
  a.messages.push_back(who + " approved change order #" + Billing::numberText(field(co, "no")) + ".");
}

// Whether this signature was already applied, on this device or another.
bool seenBefore(const Json& job, const std::string& doc, const Json& signature) {
  // A proposal's signature sits on the job and a change order's on that change order. A match
  // needs the same share id and the same signing time. A change order that isn't found counts as
  // not seen.
  const Json* holder = &job;
  if (doc.rfind("co:", 0) == 0) {
    const int at = findIn(field(job, "changeOrders"), "id", doc.substr(3));
    if (at < 0) return false;
    holder = &job["changeOrders"][static_cast<size_t>(at)];
  }
  const Json& had = field(*holder, "signature");
  return field(had, "share") == field(signature, "share") && field(had, "at") == field(signature, "at");
}

Json paidRecord(const std::string& date, const std::string& method, const std::string& shareId) {
  return {{"date", date}, {"method", method}, {"online", shareId}};
}

// A new invoice for a payment, already paid and named after the link.
void paidInvoice(Applying& a, const Json& env, const Json& line, const std::string& ref, const Json& paid,
                 const std::string& shareId) {
  // newInvoice appends, so the last invoice is the new one, and its id is then set to
  // inv-{shareId}.
  take(a, Billing::newInvoice(a.job, a.settings, env, Json::array({line}), ref));
  Json& inv = a.job["invoices"][a.job["invoices"].size() - 1];
  inv["id"] = paymentInvoiceId(shareId);
  inv["paid"] = paid;
}

void payInvoice(Applying& a, const std::string& invId, double online, const Json& paid,
                const std::string& shareId, const Json& env) {
  const int at = findIn(field(a.job, "invoices"), "id", invId);
  if (at < 0) return;
  Json& inv = a.job["invoices"][static_cast<size_t>(at)];
  // An invoice that is already paid is left as it is.
  if (truthy(field(inv, "paid"))) return;
  // Up to a cent of difference is allowed. With a total of 250.00, 25000 cents marks the invoice
  // paid. 10000 cents instead makes a separate custom invoice of 100.00 with no tax.
  if (std::abs(Billing::invoiceTotal(inv) - online) <= 0.01 + 1e-9) {
    inv["paid"] = paid;
    return;
  }
  // Paid online for another amount: the payment is recorded as what was
  // paid, and the invoice stays open for what it asks.
  const Json line = {{"desc", "Invoice " + Billing::numberText(field(inv, "no")) + " (paid online)"},
                     {"amount", online},
                     {"tax", 0}};
  paidInvoice(a, env, line, "custom", paid, shareId);
}

void payProposal(Applying& a, double cents, const Json& paid, const std::string& shareId, const Json& env) {
  // This notes, before payFirst runs, whether an "ms0" invoice existed and was still unpaid.
  const int before = findIn(field(a.job, "invoices"), "ref", "ms0");
  const bool wasOpen = before >= 0 && !truthy(field(a.job["invoices"][static_cast<size_t>(before)], "paid"));
  Json answer = Billing::payFirst(a.job, a.settings, env, paid, cents);
  const bool made = answer.contains("invoice");
  take(a, std::move(answer));
  const int at = findIn(field(a.job, "invoices"), "ref", "ms0");
  // Nothing is tagged when payFirst neither made an invoice nor had an open one to pay.
  if (at < 0 || (!made && !wasOpen)) return;
  Json& inv = a.job["invoices"][static_cast<size_t>(at)];
  // Only a new invoice is renamed. An existing one keeps its id and just gets the online tag.
  if (made) inv["id"] = paymentInvoiceId(shareId);
  inv["paid"]["online"] = shareId;
}

void payChangeOrder(Applying& a, const std::string& coId, const Json& paid, const std::string& shareId,
                    const Json& env) {
  const int at = findIn(field(a.job, "changeOrders"), "id", coId);
  if (at < 0) return;
  // The change order is copied, because take replaces a.job during paidInvoice.
  const Json co = a.job["changeOrders"][static_cast<size_t>(at)];
  // A change order that was already invoiced marks every unpaid invoice with that number as paid.
  if (!blank(field(co, "invoiced"))) {
    const std::string no = Billing::numberText(field(co, "invoiced"));
    if (!a.job["invoices"].is_array()) return;
    for (Json& inv : a.job["invoices"]) {
      if (Billing::numberText(field(inv, "no")) == no && !truthy(field(inv, "paid"))) inv["paid"] = paid;
    }
    return;
  }
  std::string title = textOf(field(co, "title"));
  if (title.empty()) title = textOf(field(co, "desc"));
  const Json line = {{"desc", "Change order #" + Billing::numberText(field(co, "no")) + ": " + title},
                     {"amount", N(field(co, "amount"))},
                     {"tax", Billing::coTax(co, a.settings)}};
  paidInvoice(a, env, line, "co", paid, shareId);
  // Links the change order to the new invoice's number, so a later payment goes down the invoiced
  // path.
  a.job["changeOrders"][static_cast<size_t>(at)]["invoiced"] = a.job["invoices"].back()["no"];
}

}  // namespace

Json applyShare(const Json& job, const std::string& id, const Json& settings, const Json& env) {
  const int at = shareIndex(job, id);
  // For an unknown id, the job comes back unchanged, with no messages and no settings.
  if (at < 0) return {{"job", job}, {"messages", Json::array()}, {"signedCopy", false}};
  Applying a{job, settings, false, Json::array()};
  const Json record = job["shares"][static_cast<size_t>(at)];
  const Json& status = field(record, "status");
  // Flags saved from earlier polls, so each outcome is applied only once per record.
  Json applied = field(record, "applied").is_object() ? field(record, "applied") : Json::object();
  const std::string doc = textOf(field(record, "doc"));
  const std::string kind = textOf(field(record, "kind"));
  const Json& signer = field(status, "signer");
  std::string who = textOf(field(signer, "name"));
  // The signer's name comes first, then the job's customer, then "The customer".
  if (who.empty()) who = customerOr(job, "The customer");
  bool signedCopy = false;

  const Json& signedBy = field(status, "signed");
  if (signedBy.is_object() && !truthy(field(applied, "signed"))) {
    applied["signed"] = true;
    const std::string date = localDate(N(field(signedBy, "at")), env);
    const Json signature = {{"at", field(signedBy, "at")},
                            {"name", who},
                            {"email", textOf(field(signer, "email"))},
                            {"share", id},
                            {"choice", textOf(field(status, "choiceText"))}};
    // A signature already on the job still gets its applied flag set here, but changes nothing and
    // asks for no signed copy.
    if (!seenBefore(a.job, doc, signature)) {
      if (kind == "proposal") signProposal(a, record, signedBy, signature, date, who, env);
      if (kind == "co") signChangeOrder(a, doc.substr(3), signature, date, who);
      // The signed copy is asked for unless the status says the service already has one.
      signedCopy = field(status, "signedCopy") != true;
    }
  }

  const Json& pay = field(status, "pay");
  const std::string state = textOf(field(pay, "status"));
  const std::string amount = centsText(field(pay, "cents"));
  // The else-if chain means one call handles only one payment state.
  if (state == "paid" && !truthy(field(applied, "paid"))) {
    applied["paid"] = true;
    // Another device that applied this payment already made its invoice.
    if (findIn(field(a.job, "invoices"), "id", paymentInvoiceId(id)) < 0) {
      const double paidAt = N(field(pay, "at"));
      // With no payment time, env.today is used as the paid date.
      const std::string date = paidAt > 0 ? localDate(paidAt, env) : textOf(field(env, "today"));
      const std::string method =
          textOf(field(pay, "method")).empty() ? "Online" : textOf(field(pay, "method"));
      const Json paid = paidRecord(date, method, id);
      // Cents become dollars rounded to two places: 12345 gives 123.45.
      const double online = Engine::ROUND(N(field(pay, "cents")) / 100, 2);
      if (kind == "invoice") payInvoice(a, doc.substr(4), online, paid, id, env);
      if (kind == "proposal") payProposal(a, N(field(pay, "cents")), paid, id, env);
      if (kind == "co") payChangeOrder(a, doc.substr(3), paid, id, env);
    }
    a.messages.push_back(amount + " paid online by " + who + ".");
    if (Leads::reviewDue(a.job, Json::array({a.job}), a.settings, env)) {
      a.messages.push_back("That job is paid in full. Ask for a review from the home screen.");
    }
  } else if (state == "processing" && !truthy(field(applied, "processing"))) {
    applied["processing"] = true;
    a.messages.push_back(who + "'s bank payment of " + amount + " is processing.");
  } else if (state == "failed" && !truthy(field(applied, "failed"))) {
    applied["failed"] = true;
    a.messages.push_back(who + "'s bank payment failed.");
  }

  // The flags are written back on the record, so the next poll skips what was done here.
  a.job["shares"][static_cast<size_t>(at)]["applied"] = std::move(applied);
  Json out = {{"job", std::move(a.job)}, {"messages", std::move(a.messages)}, {"signedCopy", signedCopy}};
  if (a.settingsMoved) out["settings"] = std::move(a.settings);
  return out;
}

}  // namespace qv::Share
