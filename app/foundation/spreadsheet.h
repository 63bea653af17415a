#pragma once

#include "foundation/json.h"

// The numeric conventions every pricing engine shares. Contractors compare
// our prices with their workbooks, so rounding behaves as a spreadsheet's
// does, not as plain floating point would.
namespace qv {

// x reduced to 15 significant digits, the precision a spreadsheet keeps.
double snap(double x) noexcept;

// Number-or-zero: blank gives 0, text is read as a number, anything that is
// not a finite number gives 0.
double N(const Json& v) noexcept;
// True for a missing value, null or empty text; 0 is an answer, not blank.
bool blank(const Json& v) noexcept;
const Json& pick(const Json& v, const Json& fallback) noexcept;
double div(double a, double b, double fallback = 0) noexcept;

namespace Engine {
// Halves go away from zero after snapping: ROUND(2.675, 2) is 2.68.
double ROUND(double x, double digits = 0) noexcept;
// Always away from zero after snapping: ROUNDUP(1.0000000000000002) is 1.
double ROUNDUP(double x, double digits = 0) noexcept;
}  // namespace Engine

}  // namespace qv
