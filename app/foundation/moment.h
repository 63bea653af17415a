#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/json.h"

namespace qv {

// The clock and the random source a function of the core is given. The core
// never reads either itself, so every result is reproducible in a test. The
// browser hands it over as {"now": ms since 1970, "today": "YYYY-MM-DD" of the
// local day, "random": [numbers in 0..1)}.
class Moment {
 public:
  static Moment from(const Json& env);

  int64_t nowMs() const { return nowMs_; }
  // ISO 8601 in UTC with milliseconds, as a browser's toISOString writes it.
  std::string iso() const;
  const std::string& today() const { return today_; }
  // n base-36 characters, one from each of the next random numbers.
  std::string randomBase36(size_t n);

 private:
  int64_t nowMs_ = 0;
  std::string today_;
  std::vector<double> random_;
  size_t used_ = 0;
  uint64_t seed_ = 0;

  double nextRandom();
};

// A non-negative whole number in base 36 with lower-case digits.
std::string base36(uint64_t n);

}  // namespace qv
