#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "update/update_source.h"

namespace qv::host {

// Looks in the source's update folder for signed content newer than
// `currentVersion`, installs it into `appFolder` beside the content being
// served (never touching `runningInstalled`, 0 for the built-in content) and
// returns its version text; empty when there is none. Throws on failure with
// one plain sentence: an UpdateFailure, naming the version, once the signed
// manifest has been read.
std::string checkUpdate(const UpdateSource& source, const std::filesystem::path& appFolder,
                        std::int64_t currentVersion, std::int64_t runningInstalled);

}  // namespace qv::host
