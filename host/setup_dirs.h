#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace qv::host {

// The folders searched for "setup.json", in order: the executable's folder
// (symbolic links resolved when possible), its great-grandparent, and the
// "Resources" folder beside it. Empty when the executable is unknown.
std::vector<std::filesystem::path> setupDirs(const std::optional<std::filesystem::path>& executable);

}  // namespace qv::host
