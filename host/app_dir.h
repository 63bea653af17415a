#pragma once

#include <filesystem>

namespace qv::host {

// The installed-content folder: the data folder joined with "App".
std::filesystem::path appDir(const std::filesystem::path& dataFolder);

}  // namespace qv::host
