#include "pricing/wage_basis.h"

namespace qv::Price {

// Every job is on the open shop until wage bases arrive: its prices come
// from the Settings record as they are.
WageBasis wageBasis(const Json&, const Json&, const Json&) {
  return {};
}

}  // namespace qv::Price
