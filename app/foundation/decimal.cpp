#include "foundation/decimal.h"

#include <cmath>

namespace qv {

// Reads the table inside the exact range; std::pow serves negative or larger k.
double pow10(int k) {
  if (k >= 0 && k <= 22) return kExactPowersOfTen[k];
  return std::pow(10.0, k);
}

}  // namespace qv
