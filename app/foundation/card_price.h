#pragma once

#include "foundation/json.h"

namespace qv::Shell {

// A library card's price for one job: the sold option's price once the job
// has been measured, else 0. A job the engine cannot price shows 0, so one
// damaged record never stops the list from drawing.
double cardPrice(const Json& job, const Json& settings);

}  // namespace qv::Shell
