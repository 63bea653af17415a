#include "api/account_check.h"

#include "api/call_body.h"
#include "api/failure.h"
#include "api/secrets.h"

namespace qv::service {
namespace {

// A failed sign-in costs the client's address a token; once its bucket is
// empty the answer is 429 whatever was sent, the right key included, so a
// guesser learns nothing more until it refills.
bool addressHasTries(Store& store, const RateLimits& limits, const Request& request, std::int64_t nowMs) {
  return store.hasToken("address:" + request.client, limits.failurePerSecond, limits.failureBurst, nowMs);
}

Answer signInRefused(Store& store, const RateLimits& limits, const Request& request, Failure failure,
                     std::int64_t nowMs) {
  bool allowed =
      store.takeToken("address:" + request.client, limits.failurePerSecond, limits.failureBurst, nowMs);
  return failureAnswer(allowed ? failure : Failure::Busy);
}

}  // namespace

Answer accountCheck(Store& store, const RateLimits& limits, const Request& request, std::int64_t nowMs) {
  auto body = readCallBody(request.body);
  if (!body) return failureAnswer(Failure::BadRequest);
  auto credentials = readCredentials(*body);
  if (!credentials) return failureAnswer(Failure::BadRequest);
  if (credentials->device.empty() || credentials->key.empty())
    return signInRefused(store, limits, request, Failure::MissingCredentials, nowMs);

  if (!addressHasTries(store, limits, request, nowMs)) return failureAnswer(Failure::Busy);
  auto account = store.accountByKeyHash(keyHash(credentials->key));
  if (!account) return signInRefused(store, limits, request, Failure::UnknownKey, nowMs);
  Answer answer;
  if (account->disabled) {
    answer = failureAnswer(Failure::Disabled);
  } else if (!store.takeToken("account:" + account->id, limits.accountPerSecond, limits.accountBurst,
                              nowMs)) {
    answer = failureAnswer(Failure::Busy);
  } else {
    store.touchDevice(account->id, credentials->device, nowMs);
    answer.body = jsonText({{"company", account->id}, {"name", account->name}});
  }
  answer.account = account->id;
  return answer;
}

}  // namespace qv::service
