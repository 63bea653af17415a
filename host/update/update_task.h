#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "host_clock.h"
#include "host_state.h"

namespace qv::host {

using UpdateCheck = std::function<std::string(std::int64_t currentVersion, std::int64_t runningInstalled)>;

// Runs the update check once, 8 s after the call: a version text it returns
// becomes the ready update; a failure is dropped and not retried.
void runUpdateTask(const UpdateCheck& check, std::int64_t currentVersion, HostState& state,
                   const HostClock& clock);

}  // namespace qv::host
