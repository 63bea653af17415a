/*
 * Builds the plan for sending a proposal, change order or invoice to a customer. The plan holds
 * the payload the customer sees, what the service must ask them to sign and pay, the expiry, the
 * model hash and, for proposals, the price lock. sharePlan picks the branch by kindOf. The
 * proposal branch draws on depositMatrix, proposalScope, lockNow and proposalDays. A payment is
 * offered only when it is wanted and paymentsReady holds. Amounts go to the service in rounded
 * cents.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "customer/billing.h"
#include "customer/billing_docs.h"
#include "customer/billing_parts.h"
#include "customer/share/share.h"
#include "customer/share/share_parts.h"
#include "documents/doc_model.h"
#include "foundation/format.h"
#include "foundation/record_field.h"
#include "foundation/refusal.h"
#include "foundation/spreadsheet.h"
#include "foundation/table_args.h"
#include "pricing/price.h"
#include "records/trades/trade_names.h"

namespace qv::Share {
namespace {

constexpr int kDay = 86400;
// A link never lapses within a week, whatever the settings say.
constexpr int kFewestDays = 7;

// Used when the right-to-cancel notice is on but the settings' own text is blank.
const char* kCancelNotice =
    "You, the buyer, may cancel this transaction at any time prior to midnight of the third business day "
    "after the date of this transaction. See the attached notice of cancellation form for an explanation of "
    "this right.";

// The "simple" trade is a line-item estimate: one total, no option names and no price lock.
bool lineItem(const Json& job) {
  return field(job, "trade") == "simple";
}

// The record with this id in one of the job's lists, or null.
const Json* recordIn(const Json& job, const char* list, const std::string& id) {
  // Returns a pointer into the job, which is valid only while that job lives and is not modified.
  for (const Json& r : listOf(field(job, list))) {
    if (textOf(field(r, "id")) == id) return &r;
  }
  return nullptr;
}

// How many days the prices of a proposal hold, by trade.
int proposalDays(const Json& job, const Json& settings) {
  const std::string& trade = textOf(field(job, "trade"));
  Json days;
  if (trade == "simple") {
    days = field(field(settings, "simple"), "valid");
  } else if (trade.empty() || trade == "exterior") {
    days = field(field(settings, "proposal"), "validDays");
  } else if (trade == "bath") {
    days = field(field(settings, "bath"), "valid");
  } else {
    days = field(field(field(settings, "trades"), trade), "valid");
  }
  // A blank setting means 30 days.
  return blank(days) ? 30 : wholeArg(days);
}

// A money amount in cents, as the payment request carries it.
double cents(double dollars) {
  // Rounds to whole cents, so 540.004 dollars becomes 54000.
  return Engine::ROUND(dollars * 100, 0);
}

// The options the customer picks from: their names as shown, prices with
// tax, and the one recommended.
Json proposalScope(const Json& job, const Json& settings, const Json& est) {
  const bool items = lineItem(job);
  const Json shown = Price::optionsShown(est);
  const Json sold = Price::soldOption(job, est);
  Json options = Json::array();
  // With several options the second is recommended, unless the sold option is found among them. A
  // single option is always index 0.
  int rec = shown.size() > 1 ? 1 : 0;
  for (size_t i = 0; i < shown.size(); ++i) {
    const Json& o = shown[i];
    const double total = N(field(o, "price")) + Billing::optionTax(o, job, settings);
    std::string name = textOf(field(o, "name"));
    // A line-item option shows "Total" with cents. For example, 1000.5 plus 80.04 tax shows as
    // "$1,080.54".
    if (items) name = "Total";
    options.push_back({{"name", name},
                       {"price", items ? Format::moneyCents(total) : Format::money(total)},
                       {"desc", textOf(field(o, "desc"))}});
    if (shown.size() > 1 && field(o, "name") == field(sold, "name")) rec = static_cast<int>(i);
  }
  return {{"label", items ? "" : Shell::tradeName(textOf(field(job, "trade")))},
          {"options", std::move(options)},
          {"rec", rec}};
}

// The lock the job would take if it were sold now: the prices sent.
Json lockNow(const Json& job, const Json& settings, const Json& env) {
  if (lineItem(job)) return nullptr;
  Json sold = job;
  sold["status"] = "Sold";
  // Dropping any stored lock makes lockSold compute a fresh one from the current prices.
  if (sold["sold"].is_object()) sold["sold"].erase("lock");
  const Json locked = Price::lockSold(sold, settings, env);
  const Json& lock = field(field(locked, "sold"), "lock");
  return lock.is_object() ? lock : Json(nullptr);
}

Json fileList(const Json& files) {
  Json out = Json::array();
  const Json& list = listOf(files);
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& f = list[i];
    const bool photo = field(f, "kind") == "photo";
    // "n" is the file's position in the wanted list. The other fields are copied only when
    // present.
    Json entry = {{"n", i}};
    for (const char* k : {"name", "kind", "type", "bytes", "sheets", "tool", "cap", "sub"}) {
      const Json& v = field(f, k);
      if (!v.is_null()) entry[k] = v;
    }
    // Photos are renamed from their caption. For example, "Front / porch" becomes "Front
    // porch.jpg".
    if (photo) entry["name"] = photoFileName(textOf(field(f, "cap")));
    out.push_back(std::move(entry));
  }
  return out;
}

}  // namespace

bool paymentsReady(const Json& settings) {
  // Only a literal true enables payments. A missing value or any other value disables them.
  return field(field(field(settings, "send"), "state"), "chargesEnabled") == true;
}

Json payMethods(const Json& settings) {
  const Json& send = field(settings, "send");
  Json methods = Json::array();
  // A method is offered unless it is explicitly false. Bank comes before card. If both are off,
  // card is still offered.
  if (field(send, "bank") != false) methods.push_back("us_bank_account");
  if (field(send, "card") != false) methods.push_back("card");
  if (methods.empty()) methods.push_back("card");
  return methods;
}

Json depositMatrix(const Json& job, const Json& settings, const Json& env) {
  const Json est = Billing::estimateOf(job, settings, env);
  const bool byMilestone = Billing::billingOf(job, settings) == "milestones";
  Json row = Json::array();
  for (const Json& o : Price::optionsShown(est)) {
    // A deposit-mode option without a deposit is paid on completion only.
    if (!byMilestone && !(N(field(o, "deposit")) > 0)) {
      row.push_back(0);
      continue;
    }
    const double price = N(field(o, "price"));
    // The first scheduled payment plus the part of the option's tax that taxShare gives it. For
    // the thousand-dollar job that is 500 plus 40, so 54000 cents.
    const double first = N(field(itemAt(Billing::schedule(o, job, settings, est), 0), "amount"));
    const double tax = Billing::taxShare(Billing::optionTax(o, job, settings), first, price);
    row.push_back(cents(first + tax));
  }
  return Json::array({std::move(row)});
}

// The model the customer gets, photos left out: they travel as files.
Json sentModel(const std::string& doc, const Json& job, const Json& settings, const Json& env) {
  Json model = Billing::docModel(doc, job, settings, env);
  if (model["blocks"].is_array()) {
    Json& blocks = model["blocks"];
    // Erase-remove of every "photos" block.
    blocks.erase(
        std::remove_if(blocks.begin(), blocks.end(), [](const Json& b) { return field(b, "t") == "photos"; }),
        blocks.end());
  }
  return model;
}

// `want` may hold "sign", "pay" and "files". Unknown kinds and missing change orders or invoices
// throw Refusal.
Json sharePlan(const std::string& doc, const Json& job, const Json& settings, const Json& env,
               const Json& want) {
  const std::string kind = kindOf(doc);
  const bool ready = paymentsReady(settings);
  const bool wantSign = truthy(field(want, "sign"));
  const bool wantPay = truthy(field(want, "pay")) && ready;
  std::string intro;
  Json sign = nullptr;
  Json serviceSign = nullptr;
  Json pay = nullptr;
  Json lock = nullptr;
  int days = 30;

  if (kind == "proposal") {
    const bool items = lineItem(job);
    const Json est = Billing::estimateOf(job, settings, env);
    if (wantPay) {
      Json matrix = depositMatrix(job, settings, env);
      const Json& row = matrix[0];
      // An all-zero row means no option asks for a deposit, so no payment is requested.
      if (std::any_of(row.begin(), row.end(), [](const Json& c) { return N(c) > 0; })) {
        pay = {{"mode", "deposit"},
               {"label", "Deposit"},
               {"matrix", std::move(matrix)},
               {"methods", payMethods(settings)}};
      }
    }
    intro = items ? "Review the estimate below and sign to approve it."
                  : "Review the proposal below, choose the option you want and sign.";
    if (!pay.is_null()) intro += " You can pay the deposit online right after.";
    if (wantSign) {
      Json scope = proposalScope(job, settings, est);
      const size_t count = scope["options"].size();
      sign = {{"heading", items ? "Approve and sign" : "Choose an option and sign"},
              {"scopes", Json::array({std::move(scope)})}};
      if (field(field(settings, "send"), "cancelNotice") == true) {
        const std::string& own = textOf(field(field(settings, "send"), "noticeText"));
        // The owner's text is used unless it is only spaces and newlines.
        sign["notice"] = own.find_first_not_of(" \n") == std::string::npos ? kCancelNotice : own;
      }
      // Tells the service there is one scope with `count` options to choose from.
      serviceSign = {{"choices", Json::array({count})}};
    }
    lock = lockNow(job, settings, env);
    days = proposalDays(job, settings);
  } else if (kind == "co") {
    // substr(3) strips "co:" to get the change order's id.
    const Json* co = recordIn(job, "changeOrders", doc.substr(3));
    if (!co) throw Refusal(Sentence::documentNotAvailable);
    // The amount plus its tax in cents. 500 plus 40 gives 54000.
    const double amount = cents(N(field(*co, "amount")) + Billing::coTax(*co, settings));
    if (wantPay && amount > 0) {
      pay = {{"mode", "fixed"},
             {"label", "Change order #" + Billing::numberText(field(*co, "no"))},
             {"cents", amount},
             {"methods", payMethods(settings)}};
    }
    intro = "Review the change order below and sign to approve it.";
    if (!pay.is_null()) intro += " You can pay for it online right after.";
    if (wantSign) {
      sign = {{"heading", "Approve and sign"}, {"scopes", Json::array()}};
      serviceSign = {{"choices", Json::array()}};
    }
  } else if (kind == "invoice") {
    // substr(4) strips "inv:".
    const Json* inv = recordIn(job, "invoices", doc.substr(4));
    if (!inv) throw Refusal(Sentence::documentNotAvailable);
    const double total = cents(Billing::invoiceTotal(*inv));
    // A paid invoice is sent to be read, never to be paid twice.
    if (wantPay && total > 0 && !truthy(field(*inv, "paid"))) {
      pay = {{"mode", "fixed"},
             {"label", "Invoice " + Billing::numberText(field(*inv, "no"))},
             {"cents", total},
             {"methods", payMethods(settings)}};
    }
    intro = pay.is_null() ? "Your invoice is below." : "Your invoice is below. You can pay it online.";
    // Invoice links run 120 days, regardless of the proposal settings.
    days = 120;
  } else {
    // Every other kind is refused, including walk-throughs, "proj:", "sub:" and "po:" keys.
    throw Refusal(Sentence::documentNotAvailable);
  }

  const std::string label = Docs::docLabel(doc, job);
  std::string file = Docs::fileName(job, label);
  // Drops the last four characters, the ".pdf" that pdfName adds back. This expects the file name
  // to end in that extension.
  file.resize(file.size() - 4);
  const Json& company = field(settings, "company");
  Json model = sentModel(doc, job, settings, env);
  // The hash covers the blocks as sent, with photos already removed.
  const std::string hash = modelHash(field(model, "blocks"));
  Json payload = {{"v", 1},
                  {"kind", kind},
                  {"title", label},
                  {"file", file},
                  {"company",
                   {{"name", textOf(field(company, "name"))},
                    {"phone", textOf(field(company, "phone"))},
                    {"email", textOf(field(company, "email"))}}},
                  {"model", std::move(model)},
                  {"intro", intro}};
  if (!sign.is_null()) payload["sign"] = std::move(sign);
  const Json files = fileList(field(want, "files"));
  if (!files.empty()) payload["files"] = files;
  const double expires =
      std::floor(nowSeconds(env)) + static_cast<double>(std::max(days, kFewestDays)) * kDay;
  // The payload goes to the customer. "sign" and "pay" are the service's instructions and are null
  // when not asked.
  return {{"kind", kind},
          {"doc", doc},
          {"label", label},
          {"payload", std::move(payload)},
          {"sign", std::move(serviceSign)},
          {"pay", std::move(pay)},
          {"expires", expires},
          {"modelHash", hash},
          {"lock", std::move(lock)},
          {"pdfName", file + ".pdf"}};
}

}  // namespace qv::Share
