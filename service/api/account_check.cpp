/*
 * Answers the account check: the body must be a JSON object, signedInAccount either names the
 * account or supplies a refusal, and the reply carries the account's id and name, with the id also
 * set for the access log.
 */
#include "api/account_check.h"

#include "api/call_body.h"
#include "api/failure.h"
#include "api/signed_in.h"

namespace qv::service {

Answer accountCheck(Store& store, const RateLimits& limits, const Request& request, std::int64_t nowMs) {
  auto body = readCallBody(request.body);
  if (!body) return failureAnswer(Failure::BadRequest);
  auto signedIn = signedInAccount(store, limits, request, *body, nowMs);
  // The variant holds an Answer when sign-in was refused, and that refusal is returned unchanged.
  if (auto* refused = std::get_if<Answer>(&signedIn)) return std::move(*refused);
  const Account& account = std::get<Account>(signedIn);
  Answer answer;
  answer.body = jsonText({{"company", account.id}, {"name", account.name}});
  answer.account = account.id;
  return answer;
}

}  // namespace qv::service
