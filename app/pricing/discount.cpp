#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "pricing/price.h"

namespace qv::Price {

// A discount is a share of the list price: more than all of it would price
// the job below zero, less than none is a markup in disguise. Blank means
// no discount.
std::string discountRefusal(const Json& share) {
  if (blank(share)) return "";
  const double v = numberOr(share, NAN);
  return v >= 0 && v <= 1 ? "" : "A discount is from 0% to 100%.";
}

double discountOf(const Json& job) {
  return std::clamp(N(field(job, "discount")), 0.0, 1.0);
}

}  // namespace qv::Price
