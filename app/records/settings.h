#pragma once

#include "foundation/json.h"

namespace qv::Records {

// The default settings record: every group with its starting values.
Json defaultSettings();
// Saved settings (any value; not an object reads as none) made complete and
// brought up to date.
Json settingsFrom(const Json& saved);

}  // namespace qv::Records
