#include "api/failure.h"

#include <nlohmann/json.hpp>

#include "api/secrets.h"

namespace qv::service {
namespace {

struct Refusal {
  unsigned status;
  const char* word;
  const char* sentence;
};

Refusal refusalOf(Failure failure) {
  switch (failure) {
    case Failure::BadRequest: return {400, "bad_request", "That request couldn't be read."};
    case Failure::MissingCredentials: return {401, "key", "Sign-in details are missing."};
    case Failure::UnknownKey: return {401, "key", "That account key isn't known to this service."};
    case Failure::Disabled: return {403, "disabled", "This account is switched off."};
    case Failure::Busy: return {429, "busy", "Too many requests. Try again in a minute."};
    case Failure::TooLarge: return {413, "too_large", "That request is too large."};
    case Failure::NotFound: return {404, "not_found", "There is no such call."};
    case Failure::Method: return {405, "method", "That call doesn't take this method."};
    case Failure::Origin: return {403, "origin", "This site may not call the service."};
    case Failure::Server: break;
  }
  return {500, "server", "The service failed. Try again later."};
}

}  // namespace

Answer failureAnswer(Failure failure, std::string why) {
  Refusal refusal = refusalOf(failure);
  Answer answer;
  answer.status = refusal.status;
  nlohmann::json body = {{"error", refusal.sentence}, {"status", refusal.word}};
  if (failure == Failure::Server) {
    answer.tid = randomTid();
    answer.failure = std::move(why);
    body["tid"] = answer.tid;
  }
  answer.body = body.dump();
  return answer;
}

}  // namespace qv::service
