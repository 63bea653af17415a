#pragma once

#include <vector>

#include "foundation/json.h"
#include "pricing/exterior/exterior_settings.h"
#include "pricing/exterior/measured_sides.h"
#include "pricing/exterior/property_lookup.h"

namespace qv::Engine {

// The scope quantity of every rate-book row, in rate-book order: typed
// answers first, then measured sides, then the listing estimate, and last
// the job's overrides. `yearN` is the home's year built (0 when unknown).
std::vector<double> scopeQuantities(const Json& job, const ExteriorSettings& s, const Lookup& l,
                                    const Walls& w, double wallSf, double yearN);

}  // namespace qv::Engine
