#pragma once

#include "foundation/json.h"

// Figures a contractor typed in the settings or on a job, read where the
// engines divide by them. A zero, a negative number, a blank, text or an
// absurdly large figure would turn a price infinite or quietly drop a cost
// from it; such a figure reads as the starting value the application ships
// with instead, so the price stays what it was before the slip.
namespace qv {

// A divisor: a positive number short of a million.
double divisorOr(const Json& typed, double starting) noexcept;

// A share of the price that the cost is divided by what is left of:
// from 0 up to, not including, the whole price.
double shareOr(const Json& typed, double starting);

}  // namespace qv
