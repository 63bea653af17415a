/*
 * Dispatches the calls under /api/share/ and turns store outcomes into failures. receipt-key is a
 * GET that answers the receipt public key. The nine other names must be POST with a body
 * readCallBody accepts. create and update go straight to their handlers; every other call first
 * takes a token from a bucket keyed by the client address. A name in neither list gives nullopt,
 * leaving the path to the caller.
 */
#include "api/share_calls.h"

#include <algorithm>

#include "api/call_body.h"
#include "api/failure.h"
#include "api/secrets.h"
#include "api/share_fields.h"

namespace qv::service {

// An absent, non-text or empty owner leaves ownerHash empty, and the peek and status checks never
// match an empty hash.
ShareKey ownerKeyOf(const std::string& id, const nlohmann::json& body) {
  auto owner = textField(body, "owner");
  return {id, owner && !owner->empty() ? keyHash(*owner) : std::string()};
}

Answer shareRefusal(ShareOutcome outcome) {
  switch (outcome) {
    case ShareOutcome::Revoked: return failureAnswer(Failure::LinkRevoked);
    case ShareOutcome::Expired: return failureAnswer(Failure::LinkExpired);
    case ShareOutcome::AlreadySigned: return failureAnswer(Failure::AlreadySigned);
    case ShareOutcome::NotSigned: return failureAnswer(Failure::NotSigned);
    case ShareOutcome::NoSignature: return failureAnswer(Failure::NoSignature);
    case ShareOutcome::TooLarge: return failureAnswer(Failure::FilesTooLarge);
    // NotFound falls through to the UnknownLink answer below, as does Done, which every caller
    // here checks for before calling.
    case ShareOutcome::NotFound:
    case ShareOutcome::Done: break;
  }
  return failureAnswer(Failure::UnknownLink);
}

std::optional<Answer> shareCall(const ShareContext& context, std::string_view call, const Request& request,
                                std::int64_t nowMs) {
  // receipt-key is checked before the POST-only list, so it needs no body and takes no rate token.
  if (call == "receipt-key") {
    if (request.method != "GET") {
      Answer answer = failureAnswer(Failure::Method);
      answer.headers.emplace_back("Allow", "GET");
      return answer;
    }
    Answer answer;
    answer.body = jsonText({{"alg", "Ed25519"},
                            {"key", context.receipts.publicPem()},
                            {"signs", "id, at, hash and choice (JSON), one per line"}});
    return answer;
  }
  static constexpr std::string_view kCalls[] = {"create",     "update", "attach", "status", "revoke",
                                                "signedcopy", "open",   "file",   "sign"};
  // A name outside this list is not a share call at all, so nothing is answered and the method is
  // not checked.
  if (std::find(std::begin(kCalls), std::end(kCalls), call) == std::end(kCalls)) return std::nullopt;
  if (request.method != "POST") {
    Answer answer = failureAnswer(Failure::Method);
    answer.headers.emplace_back("Allow", "POST");
    return answer;
  }
  // The body is read once for every POST call, and an unreadable body is refused before any rate
  // token is spent.
  auto body = readCallBody(request.body);
  if (!body) return failureAnswer(Failure::BadRequest);
  // create and update skip the per-address bucket; signedInAccount is handed the limits instead.
  if (call == "create") return shareCreate(context, *body, request, nowMs);
  if (call == "update") return shareUpdate(context, *body, request, nowMs);
  // The calls without an account's key are held to a rate per client
  // address instead.
  const RateLimits& limits = context.limits;
  if (!context.store.takeToken(linkBucket(request.client), limits.linkPerSecond, limits.linkBurst, nowMs))
    return failureAnswer(Failure::Busy);
  // Truncated to whole seconds, the unit in which link expiry is compared: 1'750'000'000'999 ms
  // becomes second 1'750'000'000.
  std::int64_t nowS = nowMs / 1000;
  if (call == "attach") return shareAttach(context, *body, nowS);
  if (call == "status") return shareStatus(context, *body);
  if (call == "revoke") return shareRevoke(context, *body);
  if (call == "signedcopy") return shareSignedCopy(context, *body);
  if (call == "open") return shareOpen(context, *body, nowS);
  if (call == "file") return shareFileCall(context, *body, nowS);
  // Only sign is left, since the name already passed the kCalls check.
  return shareSign(context, *body, request, nowS);
}

}  // namespace qv::service
