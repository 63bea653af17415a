#pragma once

#include "api/exchange.h"
#include "api/rate_limits.h"
#include "store/store.h"

namespace qv::service {

// POST /api/account/check {device, key}: the account the key belongs to,
// with the device recorded as seen. `nowMs` is the wall clock in ms.
Answer accountCheck(Store& store, const RateLimits& limits, const Request& request, std::int64_t nowMs);

}  // namespace qv::service
