#pragma once

#include "foundation/json.h"

// Reads one length as a contractor types it (12' 6", 12-6, 150", 3.8m ...)
// into feet, or inches for an inch field.
namespace qv::Measure {

// Returns {v, err, shown}: v the length rounded (4 decimals for feet, 3 for
// inches) or "" when blank or unreadable; err a short message or null;
// shown "= 12.5 ft" when the text was understood but not a plain number.
Json parseLength(const Json& text, const Json& unit);

}  // namespace qv::Measure
