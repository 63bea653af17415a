#pragma once

#include "foundation/json.h"

namespace qv::Overtime {

// Brings `labor.ot` of a completed settings record in step with its mode
// and state: the mode one of "state", "flex", "weekly", "custom", "off", the
// state from the location (else the region, else "AK"), the limits from the
// mode's rule, a multiplier above 1.
void normalise(Json& settings);

}  // namespace qv::Overtime
