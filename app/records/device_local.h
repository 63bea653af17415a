#pragma once

#include <array>

#include "foundation/json.h"

namespace qv::Records {

// The settings fields that belong to this device, not to the company: its
// identity, its data-sharing consent, its disclaimer acceptance, its library
// filter, its export columns and whether it was set up. They are never synced
// and never taken from settings that arrive from elsewhere.
inline constexpr std::array<const char*, 6> kDeviceLocal = {"installId", "share",  "termsAccepted",
                                                            "filter",    "export", "setupDone"};

// Settings that arrived from elsewhere (a backup, a setup file) with this
// device's own value of every device-local field; a field this device has
// no value for takes its default, or is left out when it has none.
Json withDeviceLocal(Json arrived, const Json& here);

}  // namespace qv::Records
