#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "host_clock.h"
#include "host_state.h"

namespace qv::host {

using UpdateCheck = std::function<std::string(std::int64_t currentVersion, std::int64_t runningInstalled)>;

// Runs the update check once, 8 s after the call: a version text it returns
// becomes the ready update. A failure is not retried; its reason (and the
// version, when an UpdateFailure names it) goes to `logFile`.
void runUpdateTask(const UpdateCheck& check, std::int64_t currentVersion, HostState& state,
                   const HostClock& clock, const std::filesystem::path& logFile);

}  // namespace qv::host
