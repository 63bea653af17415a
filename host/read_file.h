#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace qv::host {

// A whole file's bytes; nothing when it is not a regular file or cannot be read.
std::optional<std::string> readFile(const std::filesystem::path& file);

}  // namespace qv::host
