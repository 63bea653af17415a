/*
 * Builds Home's customer activity feed from every job's share records. Each record gives at most
 * one entry, picked by the furthest outcome in its status: a completed payment, then a processing
 * bank payment, then a signature, then a view. Records with no outcome, or whose outcome is older
 * than 14 days, are dropped. The rest are sorted newest first and cut to six.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "customer/share/share.h"
#include "customer/share/share_parts.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"

namespace qv::Share {
namespace {

// Fourteen days in seconds, counted back from nowSeconds(env).
constexpr double kRecent = 14 * 86400;
constexpr size_t kShown = 6;

// Change orders go to "changes" and invoices to "invoice". Every other kind, "fin" included, goes
// to "proposal".
std::string stepOf(const std::string& kind) {
  if (kind == "co") return "changes";
  if (kind == "invoice") return "invoice";
  return "proposal";
}

struct Item {
  double at;
  Json entry;
};

}  // namespace

// A link shows once, by the furthest thing that happened to it.
Json shareActivity(const Json& jobs, const Json& env) {
  std::vector<Item> items;
  const double since = nowSeconds(env) - kRecent;
  for (const Json& job : listOf(jobs)) {
    const std::string who = customerOr(job, "Your customer");
    for (const Json& r : listOf(field(job, "shares"))) {
      const Json& status = field(r, "status");
      const std::string kind = textOf(field(r, "kind"));
      const std::string doc = docName(kind, job);
      const Json& pay = field(status, "pay");
      const Json& signedBy = field(status, "signed");
      std::string text;
      double at = 0;
      // The branches are checked in this order, so a link that was signed, opened and paid shows
      // only its payment.
      if (field(pay, "status") == "paid") {
        text = who + " paid " + centsText(field(pay, "cents")) + " online", at = N(field(pay, "at"));
      } else if (field(pay, "status") == "processing") {
        text = who + "'s bank payment of " + centsText(field(pay, "cents")) + " is processing",
        at = N(field(pay, "at"));
      } else if (signedBy.is_object()) {
        // A "fin" record reads "approved"; every other kind reads "signed".
        text = who + (kind == "fin" ? " approved the " : " signed the ") + doc;
        const std::string& choice = textOf(field(status, "choiceText"));
        if (!choice.empty()) text += " (" + choice + ")";
        at = N(field(signedBy, "at"));
      } else if (N(field(status, "views")) > 0) {
        text = who + " opened the " + doc, at = N(field(status, "lastView"));
      }
      // With no outcome, text stays empty. A missing timestamp leaves at at 0, which falls before
      // since and is skipped too.
      if (text.empty() || at < since) continue;
      items.push_back({at, {{"text", text}, {"job", field(job, "id")}, {"step", stepOf(kind)}, {"at", at}}});
    }
  }
  // A stable sort keeps job order, then sending order, for entries with the same time.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.at > b.at; });
  Json out = Json::array();
  for (size_t i = 0; i < items.size() && i < kShown; ++i) out.push_back(std::move(items[i].entry));
  return out;
}

}  // namespace qv::Share
