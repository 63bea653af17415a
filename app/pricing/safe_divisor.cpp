#include "pricing/safe_divisor.h"

#include <cmath>

#include "foundation/js_number.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"

namespace qv {
namespace {

// No coverage, hours a day, crew or per-gallon figure comes near it.
constexpr double kAbsurd = 1e6;

}  // namespace

double divisorOr(const Json& typed, double starting) noexcept {
  const double v = N(typed);
  return v > 0 && v < kAbsurd ? v : starting;
}

double shareOr(const Json& typed, double starting) {
  if (blank(typed)) return starting;
  // Text that is no number reads as 0 elsewhere; a share of 0 is an answer,
  // so it has to be told apart here.
  const double v = typed.is_string() ? jsStringToNumber(textOf(typed)) : numberOr(typed, NAN);
  return v >= 0 && v < 1 ? v : starting;
}

}  // namespace qv
