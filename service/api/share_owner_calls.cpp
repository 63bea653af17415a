/*
 * The owner's link calls. create and update first resolve the signed-in account through
 * signedInAccount and tag their answer with its id. The other calls prove ownership only by the
 * owner-token hash in the ShareKey they pass to the store. Each store ShareOutcome other than Done
 * becomes a failure through shareRefusal. status sends its whole batch in one store query and then
 * matches the results back to the items by index.
 */
#include "api/call_body.h"
#include "api/failure.h"
#include "api/secrets.h"
#include "api/share_calls.h"
#include "api/share_fields.h"
#include "api/signed_in.h"

namespace qv::service {
namespace {

// Each false from createShare draws a fresh id, up to five draws before the call throws.
constexpr int kIdDraws = 5;
// What an item of a status batch says when its link is unknown to the
// caller, worded as the single calls' refusal is.
constexpr const char* kUnknownLink = "This link isn't known.";

// With no argument the body is the empty JSON object.
Answer done(nlohmann::json body = nlohmann::json::object()) {
  Answer answer;
  answer.body = jsonText(body);
  return answer;
}

// A view time of zero is sent as null; pay and signed stay null unless the status carries them.
nlohmann::json statusJson(const ShareStatus& status) {
  nlohmann::json item = {{"id", status.id},
                         {"views", status.views},
                         {"firstView", status.firstView ? nlohmann::json(status.firstView) : nullptr},
                         {"lastView", status.lastView ? nlohmann::json(status.lastView) : nullptr},
                         {"revoked", status.revoked},
                         {"signedCopy", status.signedCopy},
                         {"pay", nullptr},
                         {"signed", nullptr}};
  if (status.pay) {
    item["pay"] = {{"status", status.pay->status},
                   {"cents", status.pay->cents},
                   {"method", status.pay->method},
                   {"at", status.pay->at}};
  }
  if (status.signature) {
    const auto& s = *status.signature;
    item["signed"] = {{"at", s.at},
                      {"ip", s.ip},
                      {"ua", s.ua},
                      {"hash", s.hash},
                      {"choice", storedJson(s.choice)},
                      {"blob", s.blob},
                      {"receipt", s.receipt}};
  }
  return item;
}

}  // namespace

Answer shareCreate(const ShareContext& context, const nlohmann::json& body, const Request& request,
                   std::int64_t nowMs) {
  auto signedIn = signedInAccount(context.store, context.limits, request, body, nowMs);
  // A sign-in refusal is returned as it came, without the account tag set below.
  if (auto* refused = std::get_if<Answer>(&signedIn)) return std::move(*refused);
  const Account& account = std::get<Account>(signedIn);
  std::int64_t nowS = nowMs / 1000;
  auto kind = textField(body, "kind");
  auto payload = blobField(body, "blob", kPayloadLimit);
  auto expires = expiresField(body, nowS);
  auto sign = signField(body);
  auto pay = payField(body);
  Answer answer;
  // An unknown kind wins over other bad fields, while a missing kind counts as BadRequest.
  if (kind && !isKnownKind(*kind)) {
    answer = failureAnswer(Failure::UnknownKind);
  } else if (!kind || !payload || !expires || !sign || !pay) {
    answer = failureAnswer(Failure::BadRequest);
  } else {
    // Only the token's hash is stored, so this answer is the one place the token is ever returned.
    std::string owner = newOwnerToken();
    NewShareLink link{"", keyHash(owner), account.id, *kind, *payload, *expires, *sign, *pay, nowS};
    bool made = false;
    for (int draw = 0; draw < kIdDraws && !made; ++draw) {
      link.id = newLinkId();
      made = context.store.createShare(link);
    }
    // After five draws the failure is thrown as a StoreError rather than answered as a refusal.
    if (!made) throw StoreError("No free link id was found.");
    answer = done({{"id", link.id},
                   {"owner", owner},
                   {"url", context.publicUrl + "/s/" + link.id},
                   {"expires", *expires}});
  }
  // Set whether the call succeeded or was refused after sign-in.
  answer.account = account.id;
  return answer;
}

Answer shareUpdate(const ShareContext& context, const nlohmann::json& body, const Request& request,
                   std::int64_t nowMs) {
  auto signedIn = signedInAccount(context.store, context.limits, request, body, nowMs);
  if (auto* refused = std::get_if<Answer>(&signedIn)) return std::move(*refused);
  const Account& account = std::get<Account>(signedIn);
  auto payload = blobField(body, "blob", kPayloadLimit);
  // files may be 0 to 8 as a count, while attach's slot n runs 0 to 7.
  auto files = wholeField(body, "files", 0, kMaxFiles);
  auto expires = expiresField(body, nowMs / 1000);
  auto id = linkIdField(body);
  Answer answer;
  // Body errors are checked before the id, so a request with both a bad body and a bad id gets
  // BadRequest.
  if (!payload || !files || !expires) {
    answer = failureAnswer(Failure::BadRequest);
  } else if (!id) {
    answer = failureAnswer(Failure::UnknownLink);
  } else {
    // The owner hash and the account id are both handed to the store. A mismatch comes back as an
    // outcome that shareRefusal turns into a failure.
    auto outcome = context.store.updateShare(ownerKeyOf(*id, body), account.id, *payload, *files, *expires);
    answer = outcome == ShareOutcome::Done ? done({{"expires", *expires}}) : shareRefusal(outcome);
  }
  answer.account = account.id;
  return answer;
}

Answer shareAttach(const ShareContext& context, const nlohmann::json& body, std::int64_t nowS) {
  auto n = wholeField(body, "n", 0, kMaxFiles - 1);
  auto blob = textField(body, "blob");
  // The alphabet is checked with no upper bound first, so a well-formed but oversized blob gets
  // FileTooLarge rather than BadRequest.
  if (!n || !blob || !isBase64Url(*blob, std::string::npos)) return failureAnswer(Failure::BadRequest);
  if (blob->size() > kFileLimit) return failureAnswer(Failure::FileTooLarge);
  auto id = linkIdField(body);
  if (!id) return failureAnswer(Failure::UnknownLink);
  // kFilesLimit (6'000'000) goes to the store alongside the blob, separately from the per-file
  // limit checked above.
  auto outcome = context.store.attachShareFile(ownerKeyOf(*id, body), *n, *blob, kFilesLimit, nowS);
  return outcome == ShareOutcome::Done ? done() : shareRefusal(outcome);
}

// One query for the whole batch; an item whose id is unknown, malformed or
// not matched by its owner token gets the same error.
Answer shareStatus(const ShareContext& context, const nlohmann::json& body) {
  auto items = body.find("items");
  if (items == body.end() || !items->is_array()) return failureAnswer(Failure::BadRequest);
  if (items->size() > kMaxStatusItems) return failureAnswer(Failure::TooManyItems);
  std::vector<ShareKey> keys;
  std::vector<std::string> asked;
  std::vector<std::string> ownerHashes;
  for (const auto& item : *items) {
    if (!item.is_object()) return failureAnswer(Failure::BadRequest);
    // asked holds each item's id text even when it is malformed, so the answer can echo it back; a
    // non-text id echoes "".
    asked.push_back(textField(item, "id").value_or(""));
    auto id = linkIdField(item);
    // ownerHashes stays index-aligned with asked, while keys holds only the well-formed ids.
    ownerHashes.push_back(id ? ownerKeyOf(*id, item).ownerHash : std::string());
    if (id) keys.push_back({*id, ownerHashes.back()});
  }
  auto found = context.store.shareStatuses(keys);
  nlohmann::json answered = nlohmann::json::array();
  for (std::size_t i = 0; i < asked.size(); ++i) {
    auto status = std::find_if(found.begin(), found.end(), [&](const ShareStatus& s) {
      // An empty owner hash never matches, so an item without a token is unknown even when its
      // link exists. A duplicated id finds the same status each time.
      return s.id == asked[i] && !ownerHashes[i].empty() && s.ownerHash == ownerHashes[i];
    });
    answered.push_back(status == found.end() ? nlohmann::json{{"id", asked[i]}, {"error", kUnknownLink}}
                                             : statusJson(*status));
  }
  return done({{"items", answered}});
}

Answer shareRevoke(const ShareContext& context, const nlohmann::json& body) {
  auto id = linkIdField(body);
  if (!id) return failureAnswer(Failure::UnknownLink);
  auto outcome = context.store.revokeShare(ownerKeyOf(*id, body));
  return outcome == ShareOutcome::Done ? done() : shareRefusal(outcome);
}

Answer shareSignedCopy(const ShareContext& context, const nlohmann::json& body) {
  // The copy comes from signed_blob, up to kSignedCopyLimit characters, and a bad copy is refused
  // before the id is checked.
  auto blob = blobField(body, "signed_blob", kSignedCopyLimit);
  if (!blob) return failureAnswer(Failure::BadRequest);
  auto id = linkIdField(body);
  if (!id) return failureAnswer(Failure::UnknownLink);
  auto outcome = context.store.putSignedCopy(ownerKeyOf(*id, body), *blob);
  return outcome == ShareOutcome::Done ? done() : shareRefusal(outcome);
}

}  // namespace qv::service
