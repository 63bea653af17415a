#pragma once

#include <cstdint>

namespace qv::host {

// The host's wall clock in whole seconds. With a time scale below 1 (tests
// only) a "second" is that much shorter, so every timing keeps its meaning.
class HostClock {
 public:
  explicit HostClock(double scale = 1.0) : scale_(scale) {}

  std::int64_t nowSeconds() const;
  void sleepSeconds(double seconds) const;
  // A duration of the page's timers, in milliseconds, at this clock's scale.
  std::int64_t scaledMillis(std::int64_t millis) const;

 private:
  double scale_;
};

}  // namespace qv::host
