#pragma once

#include "foundation/json.h"

// The follow-up and review settings group `grow`.
namespace qv::Records {

// The group's starting values.
Json growDefaults();
// An emptied follow-up text, review text or day list back at its starting
// value: a reminder with no words would go out blank.
void restoreGrowTexts(Json& settings);

}  // namespace qv::Records
