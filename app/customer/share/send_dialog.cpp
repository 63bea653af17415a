/*
 * Builds the send dialog for one document of a job and, once the details are typed, the texts and
 * URLs that hand the message to SMS, a mail app, Gmail or Outlook.com. sendDialog first describes
 * any earlier share of the same document. That share is flagged as changed when the fingerprint of
 * the model that would be sent now differs from the one stored with it. It then adds the sign, pay
 * or payment-setup, and file options by document kind. The message is a greeting built from the
 * customer's first name, the document word and the company name, unless the settings hold a
 * message of their own. sendTexts takes the typed message, link, phone and email and
 * percent-encodes them into each target URL.
 */
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "customer/billing.h"
#include "customer/share/share.h"
#include "customer/share/share_parts.h"
#include "documents/doc_model.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "foundation/table_args.h"
#include "pricing/price.h"

namespace qv::Share {
namespace {

bool signable(const std::string& kind) {
  return kind != "invoice" && kind != "draw";
}

// Only these five kinds can show the pay option; draw, fin and the walk parts never do.
bool payOffered(const std::string& kind) {
  return kind == "proposal" || kind == "project" || kind == "co" || kind == "invoice" || kind == "agr";
}

// Whether there is anything to pay online: a proposal whose options all
// come without a deposit, or an invoice already paid, has nothing.
bool somethingToPay(const std::string& doc, const std::string& kind, const Json& job, const Json& settings,
                    const Json& env) {
  // Only the first row of the deposit matrix is read; any positive cell means some option asks for
  // a deposit.
  if (kind == "proposal") {
    const Json row = depositMatrix(job, settings, env)[0];
    return std::any_of(row.begin(), row.end(), [](const Json& c) { return N(c) > 0; });
  }
  if (kind == "invoice") {
    for (const Json& inv : listOf(field(job, "invoices"))) {
      // The document id is "inv:" plus the invoice id. An invoice that is not found has nothing to
      // pay.
      if ("inv:" + textOf(field(inv, "id")) == doc) return !truthy(field(inv, "paid"));
    }
    return false;
  }
  return true;
}

std::string payLabel(const std::string& kind) {
  if (kind == "invoice") return "Let them pay online";
  if (kind == "co") return "Let them pay for it online after signing";
  return "Let them pay the deposit online after signing";
}

// A file ticks "Include the drawing set" when it would go by default: a
// photo marked for this document, or another PDF or image.
bool pickedByDefault(const Json& file, const std::string& doc, const std::string& kind) {
  // A file that is not on this device is never ticked, whatever its kind.
  if (field(file, "onDevice") != true) return false;
  const std::string& what = textOf(field(file, "kind"));
  if (what == "photo") return textOf(field(file, "for")) == doc;
  // Photos go only with the document they are marked for. Other PDFs and images go with any kind
  // except a change order.
  return kind != "co" && (what == "pdf" || what == "image");
}

std::string firstName(const Json& job) {
  const std::string& name = textOf(field(job, "customer"));
  const size_t start = name.find_first_not_of(' ');
  if (start == std::string::npos) return "there";
  // With no space after the first word, find gives npos and substr takes the rest. So "  Ann Lee"
  // gives "Ann", "Ann" gives "Ann", and an empty or all-space name gives "there".
  return name.substr(start, name.find(' ', start) - start);
}

// "Invoice 1001" reads "invoice" in a sentence.
std::string docWord(const std::string& label) {
  std::string s = label;
  const size_t space = s.find_last_of(' ');
  // The last word is dropped only if it starts with a digit. So "Invoice 1005" gives "invoice",
  // but a label without a number is only lowercased.
  if (space != std::string::npos && std::isdigit(static_cast<unsigned char>(s[space + 1]))) s.resize(space);
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string companyOr(const Json& settings, const std::string& fallback) {
  const std::string& name = textOf(field(field(settings, "company"), "name"));
  return name.empty() ? fallback : name;
}

// As a browser's encodeURIComponent writes it.
std::string uriComponent(const std::string& s) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (const char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    // Letters, digits and -_.!~*'() pass unchanged. Every other byte, including each byte of a
    // multi-byte character, becomes % and two uppercase hex digits: "&" gives "%26" and a space
    // gives "%20".
    if (std::isalnum(c) ||
        std::string_view("-_.!~*'()").find(static_cast<char>(c)) != std::string_view::npos) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

Json button(const char* action, const char* label) {
  return {{"action", action}, {"label", label}};
}

}  // namespace

Json sendDialog(const std::string& doc, const Json& job, const Json& settings, const Json& env,
                const Json& device, const Json& files) {
  const std::string kind = kindOf(doc);
  const std::string label = Docs::docLabel(doc, job);
  const bool phone = field(device, "phone") == true;
  // A phone can always text; a computer only when the device says it can.
  const bool canText = phone || field(device, "canText") == true;
  Json out = {{"title", "Send " + label}};

  const Json last = lastShare(job, doc);
  if (!last.is_null()) {
    const bool signedAlready = isSigned(last);
    Json prev = {{"summary", linkSummary(last, env)}, {"changed", nullptr}};
    // The stored hash comes from the earlier send. A stored "0:0" can never match, because even
    // empty blocks write as "[]", which is two units.
    if (modelHash(field(sentModel(doc, job, settings, env), "blocks")) != textOf(field(last, "modelHash"))) {
      prev["changed"] = {{"text", "Changed since you sent it."},
                         {"advice", "Send a new version so the customer sees the latest."}};
    }
    Json buttons = Json::array();
    if (canText) buttons.push_back(button("text", "Text link again"));
    buttons.push_back(button("email", "Email link again"));
    buttons.push_back(button("copy", "Copy link"));
    // The signed copy is offered only after a signature.
    if (signedAlready) buttons.push_back(button("signedCopy", "Signed copy (PDF)"));
    buttons.push_back(button("cancel", "Cancel link"));
    prev["buttons"] = std::move(buttons);
    prev["copied"] = "Link copied.";
    prev["cancelQuestion"] = {{"text", "Cancel this link? The customer won't be able to open it."},
                              {"confirm", "Cancel link"},
                              {"keep", "Keep it"}};
    // A signed link stays valid when a new version is sent, so the cancel note is left off.
    prev["newVersion"] =
        std::string("Or send a new version") + (signedAlready ? "" : " (cancels the old link)");
    prev["id"] = field(last, "id");
    prev["url"] = field(last, "url");
    out["previous"] = std::move(prev);
  } else {
    out["previous"] = nullptr;
  }

  Json sign = nullptr;
  if (signable(kind)) {
    // A project always lets the signer choose. A proposal does so only when it is not simple trade
    // and shows more than one option.
    bool choose = kind == "project";
    if (kind == "proposal" && field(job, "trade") != "simple") {
      choose = Price::optionsShown(Billing::estimateOf(job, settings, env)).size() > 1;
    }
    sign = {
        {"label", std::string("Ask them to sign") + (choose ? " (they choose Good, Better or Best)" : "")},
        {"checked", true}};
  }
  out["sign"] = std::move(sign);

  out["pay"] = nullptr;
  out["setup"] = nullptr;
  // Payment needs a kind that offers it and something left to pay. When both hold, either the pay
  // option or, if payments are not ready, a setup link is shown, never both.
  if (payOffered(kind) && somethingToPay(doc, kind, job, settings, env)) {
    if (paymentsReady(settings)) {
      Json fees = Json::array();
      for (const Json& m : payMethods(settings)) {
        // Any method other than card is labelled as a bank transfer.
        fees.push_back(m == "card" ? "Card (2.9% + 30¢)" : "Bank transfer (0.8%, max $5)");
      }
      const bool deposit = field(field(settings, "send"), "deposit") != false;
      out["pay"] = {{"label", payLabel(kind)},
                    {"checked", kind == "invoice" || ((kind == "proposal" || kind == "project") && deposit)},
                    {"fees", std::move(fees)},
                    {"feesNote", "Fees are Stripe's, paid from your payout."}};
    } else {
      out["setup"] = {{"text", "Want to get paid online?"},
                      {"link", "Set up online payments (your own Stripe account)."},
                      {"route", "#/settings/general"}};
    }
  }

  out["files"] = nullptr;
  // The drawing-set box is ticked when at least one file would go by default; with no files it
  // shows unticked.
  if (kind == "proposal" || kind == "project" || kind == "co" || kind == "fin") {
    const Json& list = listOf(files);
    out["files"] = {{"label", "Include the drawing set"},
                    {"checked", std::any_of(list.begin(), list.end(),
                                            [&](const Json& f) { return pickedByDefault(f, doc, kind); })},
                    {"away", "not on this device"}};
  }

  const std::string& own = textOf(field(field(settings, "send"), "message"));
  // A saved message made only of spaces and newlines counts as none.
  const std::string message = own.find_first_not_of(" \n") != std::string::npos
                                  ? own
                                  : "Hi " + firstName(job) + ", here's your " + docWord(label) + " from " +
                                        companyOr(settings, "us") + ":";
  out["phone"] = {{"label", "Customer's mobile number"}, {"value", textOf(field(job, "phone"))}};
  out["email"] = {{"label", "Customer's email"}, {"value", textOf(field(job, "email"))}};
  out["message"] = {{"label", "Message"}, {"value", message}, {"note", "The link is added at the end."}};

  Json buttons = Json::array();
  // A phone leads with texting. A computer leads with email and the web mail links, adding text
  // last when the device can text.
  if (phone) {
    buttons.push_back(button("text", "Text it"));
    buttons.push_back(button("email", "Email it"));
  } else {
    buttons.push_back(button("email", "Email it"));
    buttons.push_back(button("gmail", "Gmail"));
    buttons.push_back(button("outlook", "Outlook.com"));
    if (canText) buttons.push_back(button("text", "Text it"));
  }
  // The share sheet is offered only on a phone that reports one.
  if (phone && field(device, "shareSheet") == true) buttons.push_back(button("share", "Share…"));
  buttons.push_back(button("copy", "Copy link"));
  buttons.push_back(button("close", "Close"));
  out["buttons"] = std::move(buttons);
  out["copied"] = "Link copied. Paste it into a text or email.";
  out["privacy"] = "The document is encrypted on this device; only someone with the link can open it.";
  return out;
}

Json sendTexts(const std::string& doc, const Json& job, const Json& settings, const Json& typed,
               const Json& device) {
  const std::string label = Docs::docLabel(doc, job);
  const std::string& message = textOf(field(typed, "message"));
  const std::string& link = textOf(field(typed, "link"));
  std::string number;
  for (const char c : textOf(field(typed, "phone"))) {
    // Only digits and + are kept, so "(555) 010-0200 ext" becomes "5550100200".
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '+') number += c;
  }
  const std::string subject = label + " from " + companyOr(settings, "us");
  const Json& company = field(settings, "company");
  std::string signoff = textOf(field(company, "name"));
  const std::string& companyPhone = textOf(field(company, "phone"));
  // The sign-off is the company name and phone, one per line; either may be missing.
  if (!companyPhone.empty()) signoff += (signoff.empty() ? "" : "\n") + companyPhone;
  // The email body holds the message, link and sign-off separated by blank lines. The SMS below
  // carries only the message and link, joined by a space.
  std::string body = message + "\n\n" + link;
  if (!signoff.empty()) body += "\n\n" + signoff;
  // The address is encoded once here and reused in all three mail targets.
  const std::string to = uriComponent(textOf(field(typed, "email")));
  const double files = N(field(typed, "files"));
  std::string working = "Encrypting and uploading…";
  if (files > 0) {
    const int n = wholeArg(Json(files));
    working += " (" + std::to_string(n) + (n == 1 ? " file)" : " files)");
  }
  // Apple devices get "&" before body, and others get "?".
  return {{"sms", "sms:" + number + (field(device, "apple") == true ? "&" : "?") +
                      "body=" + uriComponent(message + " " + link)},
          {"subject", subject},
          {"body", body},
          {"mailto", "mailto:" + to + "?subject=" + uriComponent(subject) + "&body=" + uriComponent(body)},
          {"gmail", "https://mail.google.com/mail/?view=cm&fs=1&to=" + to + "&su=" + uriComponent(subject) +
                        "&body=" + uriComponent(body)},
          {"outlook", "https://outlook.live.com/mail/0/deeplink/compose?to=" + to +
                          "&subject=" + uriComponent(subject) + "&body=" + uriComponent(body)},
          {"working", working}};
}

}  // namespace qv::Share
