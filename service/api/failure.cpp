/*
 * Turns a Failure into its Answer. refusalOf maps each value to an HTTP status, a short word and a
 * sentence for the user. failureAnswer puts the sentence and the word in a JSON body as "error"
 * and "status". Only a Server failure also gets a fresh trace id, both in the body and on the
 * answer, along with `why`, which stays out of the body.
 */
#include "api/failure.h"

#include <nlohmann/json.hpp>

#include "api/secrets.h"

namespace qv::service {
namespace {

// `word` is what clients can match on; several failures share one word, such as "key" for both
// 401s and "not_found" for an unknown call and an unknown link.
struct Refusal {
  unsigned status;
  const char* word;
  const char* sentence;
};

// Server, and any value not listed in the switch, falls through to the 500 refusal after it.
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
    // The app matches this one by its text to fall back to an older kind.
    case Failure::UnknownKind: return {400, "kind", "Unknown document type"};
    case Failure::UnknownLink: return {404, "not_found", "This link isn't known."};
    case Failure::LinkRevoked: return {410, "revoked", "This link was cancelled by its sender."};
    case Failure::LinkExpired: return {410, "expired", "This link has expired."};
    case Failure::AlreadySigned: return {409, "signed", "This document was already signed."};
    case Failure::NotSigned: return {409, "not_signed", "This document hasn't been signed yet."};
    case Failure::NoSignature: return {409, "no_signature", "This document doesn't ask for a signature."};
    case Failure::BadChoice: return {400, "choice", "Choose one of the options offered for each part."};
    case Failure::TooManyItems: return {400, "too_many", "Ask about at most 100 links at a time."};
    case Failure::FileTooLarge:
      return {413, "too_large", "That file is too large to send (the limit is about 1.4 MB per file)."};
    case Failure::FilesTooLarge:
      return {413, "too_large", "These files are too large to send together (about 4.5 MB in all)."};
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
  // The other failures leave `tid` and `failure` empty, so only 500s carry a trace id into the
  // log.
  if (failure == Failure::Server) {
    answer.tid = randomTid();
    answer.failure = std::move(why);
    body["tid"] = answer.tid;
  }
  answer.body = body.dump();
  return answer;
}

}  // namespace qv::service
