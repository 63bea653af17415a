/*
 * Decides idleness from heartbeat times and checks it every ten host seconds until it holds.
 */
#include "idle_loop.h"

namespace qv::host {

bool idleExpired(std::int64_t now, std::int64_t start, std::int64_t lastPing) {
  // The limits are strict: at start+180 the host still runs.
  if (lastPing == 0) return now - start > 180;
  return now - lastPing > 150;
}

void runIdleLoop(const HostState& state, const HostClock& clock) {
  const std::int64_t start = clock.nowSeconds();
  for (;;) {
    clock.sleepSeconds(10);
    if (idleExpired(clock.nowSeconds(), start, state.lastPing())) return;
  }
}

}  // namespace qv::host
