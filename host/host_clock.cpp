/*
 * Scales the wall clock and sleeps by the time scale: at 0.002, nowSeconds counts 2 ms as one
 * second and sleepSeconds(10) sleeps 20 ms.
 */
#include "host_clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace qv::host {

std::int64_t HostClock::nowSeconds() const {
  using namespace std::chrono;
  auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  return static_cast<std::int64_t>(std::floor(static_cast<double>(ms) / (1000.0 * scale_)));
}

void HostClock::sleepSeconds(double seconds) const {
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds * scale_));
}

std::int64_t HostClock::scaledMillis(std::int64_t millis) const {
  // Never below 1 ms: 60000 ms at a scale of 0.00001 gives 0.6, which rounds to 1.
  return std::max<std::int64_t>(1, std::llround(static_cast<double>(millis) * scale_));
}

}  // namespace qv::host
