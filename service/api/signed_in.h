#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <variant>

#include "api/exchange.h"
#include "api/rate_limits.h"
#include "store/store.h"

namespace qv::service {

// The account a call's `device` and `key` sign in to, in one store visit
// (Store::signIn), or the answer that refuses the call: a failed sign-in
// costs the client's address a token, as the account check's does.
std::variant<Account, Answer> signedInAccount(Store& store, const RateLimits& limits, const Request& request,
                                              const nlohmann::json& body, std::int64_t nowMs);

}  // namespace qv::service
