#pragma once

#include <string>

#include "api/exchange.h"

namespace qv::service {

// Every way a call can be refused, each with its HTTP status, the word in
// the answer's "status" and the sentence the user reads.
enum class Failure {
  BadRequest,
  MissingCredentials,
  UnknownKey,
  Disabled,
  Busy,
  TooLarge,
  NotFound,
  Method,
  Origin,
  UnknownKind,
  UnknownLink,
  LinkRevoked,
  LinkExpired,
  AlreadySigned,
  NotSigned,
  NoSignature,
  BadChoice,
  TooManyItems,
  FileTooLarge,
  FilesTooLarge,
  Server,
};

// The answer for a refusal. A Server failure gets a fresh tid, which the
// caller also writes to the log; `why` goes only to the log.
Answer failureAnswer(Failure failure, std::string why = {});

}  // namespace qv::service
