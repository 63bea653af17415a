#pragma once

#include "foundation/json.h"

namespace qv::Records {

// Completes a saved record from its blank form: saved values win, keys the
// saved record lacks get their defaults at any depth, arrays are taken whole
// from the saved record, and a saved value that is not an object (null
// included) replaces the default outright.
Json mergeDeep(const Json& base, const Json& extra);
// The same, completing `extra` in place of a copy (the hot path at start-up).
Json mergeDeep(const Json& base, Json&& extra);

}  // namespace qv::Records
