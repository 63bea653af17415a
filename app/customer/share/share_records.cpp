/*
 * Records a newly made share link on a job, cancels links, and fills in customer contact details.
 * recordNew builds the share record from the send plan and the service's reply. It then revokes
 * the previous unsigned link for the same document, appends the new record, and moves an unsent
 * proposal or a draft change order to Sent. cancelLink marks one record revoked. Both return the
 * updated job together with a revoke pair of id and owner for the link being withdrawn.
 */
#include <string>

#include "customer/share/share.h"
#include "customer/share/share_parts.h"
#include "foundation/moment.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "pricing/price.h"

namespace qv::Share {
namespace {

// The id/owner pair returned as "revoke" for the caller.
Json revokeOf(const Json& record) {
  return {{"id", field(record, "id")}, {"owner", field(record, "owner")}};
}

// A blank status, "Lead" or "Estimate" means the proposal has not yet gone out.
bool unsent(const Json& status) {
  return blank(status) || status == "Lead" || status == "Estimate";
}

}  // namespace

Json recordNew(const Json& job, const Json& plan, const Json& made, const Json& settings, const Json& env) {
  const std::string doc = textOf(field(plan, "doc"));
  const std::string kind = textOf(field(plan, "kind"));
  const std::string& key = textOf(field(made, "k"));
  // The url gets the key appended after "#": "u" with key "key" becomes "u#key".
  Json record = {{"id", field(made, "id")},
                 {"owner", field(made, "owner")},
                 {"k", key},
                 {"kind", kind},
                 {"doc", doc},
                 {"url", textOf(field(made, "url")) + "#" + key},
                 {"sentAt", Moment::from(env).iso()},
                 {"expires", pick(field(made, "expires"), field(plan, "expires"))},
                 {"hash", field(made, "hash")},
                 {"sign", !field(plan, "sign").is_null()},
                 {"pay", field(plan, "pay")},
                 {"modelHash", field(plan, "modelHash")}};
  // The files entry is stored only when its count is positive.
  if (N(field(made, "files")) > 0) record["files"] = field(made, "files");
  if (!field(plan, "lock").is_null()) record["lock"] = field(plan, "lock");

  // A job that is not an object starts as an empty one, and shares is forced to an array before
  // the push.
  Json out = job.is_object() ? job : Json::object();
  if (!out["shares"].is_array()) out["shares"] = Json::array();
  // The link the customer signed stays: it is the contract.
  Json revoke = nullptr;
  const Json previous = lastShare(out, doc);
  if (!previous.is_null() && !isSigned(previous)) {
    revoke = revokeOf(previous);
    out["shares"][static_cast<size_t>(shareIndex(out, textOf(field(previous, "id"))))]["revoked"] = true;
  }
  out["shares"].push_back(std::move(record));

  // A proposal moves to Sent only from an unsent status, through Price::setStatus. A change order
  // matches when "co:" plus its id equals doc, e.g. id 7 with doc "co:7", and moves only from
  // Draft.
  if (kind == "proposal" && unsent(field(out, "status"))) {
    out = Price::setStatus(out, "Sent", settings, env);
  } else if (kind == "co" && out["changeOrders"].is_array()) {
    for (Json& co : out["changeOrders"]) {
      if ("co:" + textOf(field(co, "id")) == doc && field(co, "status") == "Draft") co["status"] = "Sent";
    }
  }
  return {{"job", std::move(out)}, {"revoke", std::move(revoke)}, {"notice", "Link ready."}};
}

Json cancelLink(const Json& job, const std::string& id) {
  const int at = shareIndex(job, id);
  // An unknown id returns only an error, with no job.
  if (at < 0) return {{"error", "That link is gone."}};
  Json out = job;
  Json& record = out["shares"][static_cast<size_t>(at)];
  // The record is marked revoked whether or not it was signed.
  record["revoked"] = true;
  return {{"job", std::move(out)}, {"revoke", revokeOf(record)}, {"notice", "Link cancelled."}};
}

// Existing phone and email values are kept; only empty fields are filled, and empty inputs change
// nothing.
Json keepContact(const Json& job, const std::string& phone, const std::string& email) {
  Json out = job.is_object() ? job : Json::object();
  if (!phone.empty() && textOf(field(out, "phone")).empty()) out["phone"] = phone;
  if (!email.empty() && textOf(field(out, "email")).empty()) out["email"] = email;
  return out;
}

}  // namespace qv::Share
