#pragma once

#include <cstdint>
#include <string>

#include "host_state.h"

namespace qv::host {

// Looks for a content update newer than `currentVersion`, installs it beside
// the content being served (never touching the running installed version of
// `state`), and returns its version text; empty when there is none. Throws
// on failure.
std::string checkUpdate(std::int64_t currentVersion, const HostState& state);

}  // namespace qv::host
