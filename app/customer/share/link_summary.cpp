/*
 * Turns a share record and its status into one line of text for the sender, and picks the label
 * and subline for the send bar of a document. linkSummary starts with when the link was sent and
 * how many files went with it. It then appends each further state, joined by " · ": cancelled,
 * opened or not, signed or waiting, and paid, processing, failed or unpaid. sendBar shows that
 * summary once the document has a last share. Otherwise it shows a label chosen by document kind,
 * with "sign" or "view" and, for payable kinds, "and pay".
 */
#include <cctype>
#include <string>

#include "customer/share/share.h"
#include "customer/share/share_parts.h"
#include "foundation/format.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "foundation/table_args.h"

namespace qv::Share {
namespace {

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// "card" or "us bank account" as the service named it, " (online)" gone.
std::string methodText(const Json& method) {
  // For example, "Card (online)" becomes "card". Only the first " (online)" is removed, and an
  // empty method reads "online".
  std::string m = lower(textOf(method));
  const std::string online = " (online)";
  if (const size_t at = m.find(online); at != std::string::npos) m.erase(at, online.size());
  return m.empty() ? "online" : m;
}

std::string filesText(double n) {
  const int count = wholeArg(Json(n));
  return std::to_string(count) + (count == 1 ? " file" : " files");
}

bool payable(const std::string& kind) {
  return kind == "invoice" || kind == "proposal" || kind == "project" || kind == "co";
}

bool signable(const std::string& kind) {
  // Every kind other than invoice and draw asks for a signature, unknown kinds included.
  return kind != "invoice" && kind != "draw";
}

}  // namespace

std::string linkSummary(const Json& record, const Json& env) {
  const Json& status = field(record, "status");
  // sentAt is ISO text read through isoSeconds, whereas signed.at and lastView below are numbers
  // passed on directly.
  std::string sent = "Sent " + Format::date(localDate(isoSeconds(textOf(field(record, "sentAt"))), env));
  if (N(field(record, "files")) > 0) sent += " with " + filesText(N(field(record, "files")));
  std::string out = sent;
  const auto add = [&](const std::string& part) { out += " · " + part; };
  // Either the record or its status can mark the link cancelled; the remaining parts are still
  // appended after it.
  if (truthy(field(record, "revoked")) || truthy(field(status, "revoked"))) add("link cancelled");
  const double views = N(field(status, "views"));
  if (views > 0) {
    std::string opened = "opened " + Format::number(views, 0) + "×";
    if (!blank(field(status, "lastView")))
      opened += " (last " + agoText(N(field(status, "lastView")), env) + ")";
    add(opened);
  } else {
    add("not opened yet");
  }
  const Json& signedBy = field(status, "signed");
  if (truthy(signedBy)) {
    std::string who = textOf(field(field(status, "signer"), "name"));
    std::string part = "signed by " + (who.empty() ? std::string("the customer") : who) + " " +
                       Format::date(localDate(N(field(signedBy, "at")), env));
    if (!textOf(field(status, "choiceText")).empty())
      part += " (" + textOf(field(status, "choiceText")) + ")";
    add(part);
  } else if (field(record, "sign") == true) {
    add("waiting for signature");
  }
  const Json& pay = field(status, "pay");
  const Json& state = field(pay, "status");
  // A known payment state outranks the record's pay request: "not paid yet" shows only when the
  // status names none of paid, processing or failed.
  if (state == "paid") {
    add(centsText(field(pay, "cents")) + " paid (" + methodText(field(pay, "method")) + ")");
  } else if (state == "processing") {
    add("bank payment of " + centsText(field(pay, "cents")) + " processing");
  } else if (state == "failed") {
    add("bank payment failed");
  } else if (truthy(field(record, "pay"))) {
    add("not paid yet");
  }
  return out;
}

Json sendBar(const std::string& doc, const Json& job, const Json& env) {
  const std::string kind = kindOf(doc);
  const Json last = lastShare(job, doc);
  // Once a share is found, the resend bar replaces the kind-specific label entirely.
  if (!last.is_null())
    return {{"label", "Sent: status & resend"}, {"sub", linkSummary(last, env)}, {"sent", true}};
  std::string label = "Send to customer";
  if (kind == "proposal") {
    // Simple-trade jobs call the proposal an estimate.
    label = field(job, "trade") == "simple" ? "Send estimate to customer" : "Send proposal to customer";
  } else if (kind == "co" || kind == "agr" || kind == "fin") {
    label = "Send to customer to sign";
  } else if (kind == "walkA" || kind == "walkB") {
    label = std::string("Send Part ") + (kind == "walkA" ? "A" : "B") + " to customer to sign";
  } else if (kind == "invoice") {
    label = "Send invoice to customer";
  }
  // Kinds that cannot be signed, invoice and draw, read "view" instead.
  std::string verbs = signable(kind) ? "sign" : "view";
  if (payable(kind)) verbs += " and pay";
  return {{"label", label},
          {"sub", "Text or email a link they can open, " + verbs + " on their phone."},
          {"sent", false}};
}

}  // namespace qv::Share
