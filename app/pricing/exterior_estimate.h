#pragma once

#include "foundation/json.h"

namespace qv::Engine {

// Prices an exterior painting job: the wall area (typed, measured or
// estimated from the listing), every scope line, one option per tier, the
// schedule and the checks. Blank or unreadable answers read as 0 or as the
// default; it never throws.
Json estimate(const Json& job, const Json& settings);

}  // namespace qv::Engine
