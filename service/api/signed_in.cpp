#include "api/signed_in.h"

#include "api/call_body.h"
#include "api/failure.h"
#include "api/secrets.h"

namespace qv::service {
namespace {

// A failed sign-in costs the client's address a token; once its bucket is
// empty the answer is 429 whatever was sent, the right key included, so a
// guesser learns nothing more until it refills.
Answer refused(Store& store, const RateLimits& limits, const Request& request, Failure failure,
               std::int64_t nowMs) {
  bool allowed =
      store.takeToken(addressBucket(request.client), limits.failurePerSecond, limits.failureBurst, nowMs);
  return failureAnswer(allowed ? failure : Failure::Busy);
}

}  // namespace

std::variant<Account, Answer> signedInAccount(Store& store, const RateLimits& limits, const Request& request,
                                              const nlohmann::json& body, std::int64_t nowMs) {
  auto credentials = readCredentials(body);
  if (!credentials) return failureAnswer(Failure::BadRequest);
  if (credentials->device.empty() || credentials->key.empty())
    return refused(store, limits, request, Failure::MissingCredentials, nowMs);
  SignIn signIn = store.signIn(
      request.client, keyHash(credentials->key), credentials->device,
      {limits.failurePerSecond, limits.failureBurst, limits.accountPerSecond, limits.accountBurst}, nowMs);
  Answer answer;
  switch (signIn.outcome) {
    case SignInOutcome::AddressBusy: return failureAnswer(Failure::Busy);
    case SignInOutcome::UnknownKey: return refused(store, limits, request, Failure::UnknownKey, nowMs);
    case SignInOutcome::Disabled: answer = failureAnswer(Failure::Disabled); break;
    case SignInOutcome::AccountBusy: answer = failureAnswer(Failure::Busy); break;
    case SignInOutcome::SignedIn: return *signIn.account;
  }
  answer.account = signIn.account->id;
  return answer;
}

}  // namespace qv::service
