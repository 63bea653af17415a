#pragma once

#include <string_view>

#include "update/manifest.h"
#include "update/update_source.h"

namespace qv::host {

// The manifest `m` (base64url of its JSON) once `s` has proven it was signed
// by the source's key over the exact text of `m`, and once it describes a
// desktop update within bounds. Throws otherwise.
manifest verifyManifest(const UpdateSource& source, std::string_view m, std::string_view s);

}  // namespace qv::host
