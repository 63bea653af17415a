#pragma once

#include "foundation/json.h"

namespace qv::Engine {

// Crew calibration: book labor-hours per unit times CAL give the stored
// rates, so that the sample house comes out at 80 labor-hours
// (2 people × 4 days × 10 hours).
inline constexpr double CAL = 0.3204;

// The settings groups the exterior engine and its documents read, at their
// shipped values: labor, costs, profit, proposal, market, factors, tiers,
// rateBook, shoppingPrices, terms and included. Each
// member is one group of the settings record, so the whole object merges
// into the default settings as it stands. Built once.
const Json& defaultSettingsGroups();

}  // namespace qv::Engine
