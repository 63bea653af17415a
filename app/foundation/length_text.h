#pragma once

#include <string>

#include "foundation/json.h"

// Shows a stored length the way a contractor writes it: 13.5417 in a feet
// field as 13' 6 1/2", 6.5 in an inch field as 6 1/2", to the sixteenth of
// an inch. Whole lengths stay plain numbers (14, 42). A length the field
// would read back as another number is shown as the stored number, so
// showing a length and typing it back never changes what is stored.
namespace qv::Measure {

std::string lengthText(const Json& value, const Json& unit);

}  // namespace qv::Measure
