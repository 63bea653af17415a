/*
 * Decides which customer share links still need polling, groups them into status requests, and
 * folds each returned status back into its job. pollBatches sends every share record of every job
 * through finished and packs the live ones into id/owner/job entries. takeStatus rebuilds the
 * matching record's status from the reported item, keeps any stored choiceText, and adds a view
 * message when the view count rose. A changed status is written into a copy of the job and passed
 * to applyShare, whose messages follow the view message. pollNotice turns the collected messages
 * into a single line.
 */
#include <string>

#include "customer/billing.h"
#include "customer/share/share.h"
#include "customer/share/share_parts.h"
#include "foundation/format.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "foundation/table_args.h"
#include "pricing/price.h"

namespace qv::Share {
namespace {

// Times here are in seconds, because nowSeconds divides the env "now" value by 1000.
constexpr double kDay = 86400;
// A link that lapsed this long ago has nothing more to say.
constexpr double kPollAfterExpiry = 30 * kDay;
// Upper size of each batch pollBatches emits: 250 live links come out as batches of 100, 100 and
// 50.
constexpr size_t kBatch = 100;
// An opening this recent is worth a call now.
constexpr double kJustOpened = 15 * 60;

// The status fields the service reports, as they are kept.
const char* const kStatusFields[] = {"views", "firstView", "lastView", "revoked", "pay", "signedCopy"};

// The age is the current time minus the reported lastView, in seconds. A view 600 s ago (≤ 900)
// gives the "just opened" wording, plus the call hint for proposal, project or co kinds. A view an
// hour ago gives the plain "opened" wording.
std::string viewMessage(const Json& job, const std::string& kind, const Json& status, const Json& env) {
  const std::string who = customerOr(job, "Your customer");
  const std::string doc = docName(kind, job);
  const bool recent = nowSeconds(env) - N(field(status, "lastView")) <= kJustOpened;
  if (!recent) return who + " opened your " + doc + ".";
  const bool callable = kind == "proposal" || kind == "project" || kind == "co";
  return who + " just opened your " + doc + "." + (callable ? " Good time to call!" : "");
}

// The option the customer chose, as text: "" when it can't be told.
std::string choiceText(const Json& job, const std::string& kind, const Json& signedBy, const Json& settings,
                       const Json& env) {
  // Only non-simple proposals have a chosen option to describe.
  if (kind != "proposal" || field(job, "trade") == "simple") return "";
  const Json& choice = field(signedBy, "choice");
  // The choice must be an array whose first element is a number; that number indexes the options
  // the estimate shows.
  if (!choice.is_array() || choice.empty() || !choice[0].is_number()) return "";
  const int at = wholeArg(choice[0]);
  const Json est = Billing::estimateOf(job, settings, env);
  const Json shown = Price::optionsShown(est);
  // An index outside the shown options, or a negative one, yields "" rather than a wrong option.
  if (at < 0 || static_cast<size_t>(at) >= shown.size()) return "";
  const Json& option = shown[static_cast<size_t>(at)];
  // With several options the option's name identifies it. With one option the text is its price
  // plus its tax, e.g. 1000 + 80 gives the money text of 1080 followed by " (one price)".
  if (shown.size() > 1) return textOf(field(option, "name"));
  const double total = N(field(option, "price")) + Billing::optionTax(option, job, settings);
  return Format::money(total) + " (one price)";
}

}  // namespace

// True when a share record needs no more polling; pollBatches skips such records.
bool finished(const Json& record, const Json& env) {
  const Json& status = field(record, "status");
  // A revoke on either the record or the reported status ends polling.
  if (truthy(field(record, "revoked")) || truthy(field(status, "revoked"))) return true;
  const bool processing = field(field(status, "pay"), "status") == "processing";
  const Json& expires = field(record, "expires");
  // A link that expired more than 30 days ago stops being polled, unless a payment on it is still
  // processing.
  if (!blank(expires) && N(expires) + kPollAfterExpiry < nowSeconds(env) && !processing) return true;
  const Json& applied = field(record, "applied");
  // Until there is both a reported status and an applied object, the record is still open.
  if (!status.is_object() || !applied.is_object()) return false;
  // Signing counts as done when the record's sign is not exactly true, or when both status and
  // applied say signed. Payment works the same way: either no pay is asked, or the status is
  // "paid" and applied has paid.
  const bool signDone =
      field(record, "sign") != true || (truthy(field(status, "signed")) && truthy(field(applied, "signed")));
  const bool payDone = !truthy(field(record, "pay")) ||
                       (field(field(status, "pay"), "status") == "paid" && truthy(field(applied, "paid")));
  return signDone && payDone;
}

Json pollBatches(const Json& jobs, const Json& env) {
  Json batches = Json::array();
  Json batch = Json::array();
  for (const Json& job : listOf(jobs)) {
    for (const Json& r : listOf(field(job, "shares"))) {
      if (finished(r, env)) continue;
      batch.push_back({{"id", field(r, "id")}, {"owner", field(r, "owner")}, {"job", field(job, "id")}});
      // A full batch is pushed and a fresh one started, so no batch exceeds kBatch.
      if (batch.size() == kBatch) {
        batches.push_back(std::move(batch));
        batch = Json::array();
      }
    }
  }
  // The partial last batch is kept; with no live links the result is an empty array.
  if (!batch.empty()) batches.push_back(std::move(batch));
  return batches;
}

// The result always has job, messages, changed and signedCopy on the early returns; after a change
// it is whatever applyShare returned, with messages and changed overwritten.
Json takeStatus(const Json& job, const Json& item, const Json& settings, const Json& env) {
  const int at = shareIndex(job, textOf(field(item, "id")));
  // An unknown share id, or an item that carries an error, leaves the job untouched and reports no
  // change.
  if (at < 0 || !blank(field(item, "error"))) {
    return {{"job", job}, {"messages", Json::array()}, {"changed", false}, {"signedCopy", false}};
  }
  const Json& record = job["shares"][static_cast<size_t>(at)];
  const std::string kind = textOf(field(record, "kind"));
  const Json& old = field(record, "status");
  Json status = Json::object();
  // The status is built fresh, so a listed field that the item omits or sends as null is absent
  // from the new status rather than carried over.
  for (const char* k : kStatusFields) {
    const Json& v = field(item, k);
    if (!v.is_null()) status[k] = v;
  }
  const Json& signedBy = field(item, "signed");
  if (signedBy.is_object()) {
    Json kept = signedBy;
    // The signer's sealed record is read once; the status keeps what it said.
    kept.erase("blob");
    status["signed"] = std::move(kept);
  } else {
    status["signed"] = nullptr;
  }
  const Json& signer = pick(field(item, "signer"), field(old, "signer"));
  if (!signer.is_null()) status["signer"] = signer;
  const std::string& oldChoice = textOf(field(old, "choiceText"));
  // Once a non-empty choiceText is stored it is reused, so later edits to the estimate do not
  // change what the customer was recorded as choosing.
  status["choiceText"] = !oldChoice.empty() ? oldChoice : choiceText(job, kind, signedBy, settings, env);

  Json messages = Json::array();
  // A message is raised only when views rose (e.g. 2 to 3) on a link that is neither signed nor
  // revoked.
  const bool grew = N(field(status, "views")) > N(field(old, "views"));
  if (grew && !signedBy.is_object() && !truthy(field(status, "revoked"))) {
    messages.push_back(viewMessage(job, kind, status, env));
  }
  // If the rebuilt status equals the old one, the views did not grow, so the job comes back as is
  // with changed false.
  if (status == old) {
    return {{"job", job}, {"messages", std::move(messages)}, {"changed", false}, {"signedCopy", false}};
  }
  Json out = job;
  // applyShare reads the new status from this copy, so it must be written before the call.
  out["shares"][static_cast<size_t>(at)]["status"] = std::move(status);
  Json applied = applyShare(out, textOf(field(item, "id")), settings, env);
  // applyShare's own messages are appended after the view message.
  for (const Json& m : applied["messages"]) messages.push_back(m);
  applied["messages"] = std::move(messages);
  applied["changed"] = true;
  return applied;
}

std::string pollNotice(const Json& messages) {
  std::string out;
  const Json& list = listOf(messages);
  // At most the first three messages are joined with single spaces; any further ones are dropped.
  for (size_t i = 0; i < list.size() && i < 3; ++i) out += (i ? " " : "") + textOf(list[i]);
  return out;
}

}  // namespace qv::Share
