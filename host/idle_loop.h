#pragma once

#include <cstdint>

#include "host_clock.h"
#include "host_state.h"

namespace qv::host {

// Whether the host should end now: more than 150 s since the last heartbeat,
// or more than 180 s since the start when none ever came.
bool idleExpired(std::int64_t now, std::int64_t start, std::int64_t lastPing);

// Checks every 10 s and returns once the host is idle.
void runIdleLoop(const HostState& state, const HostClock& clock);

}  // namespace qv::host
