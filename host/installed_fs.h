#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace qv::host {

struct InstalledContent {
  std::int64_t version;
  std::filesystem::path folder;
};

// The installed content to serve instead of the built-in copy: the version
// named in App/current, when it is newer than the built-in content and its
// folder has an "index.html". Nothing otherwise, for whatever reason.
std::optional<InstalledContent> installedFS(const std::filesystem::path& appFolder);

}  // namespace qv::host
