#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string_view>

namespace qv::host {

// The update task's record of why updates failed: "update.log" in the data
// folder, one line per failure, "<UTC time>\t<version or ->\t<reason>", and
// only the latest lines kept.
inline constexpr std::size_t kUpdateLogLines = 100;

std::filesystem::path updateLogFile(const std::filesystem::path& dataFolder);

// Adds a line to the log. A log that can't be written is given up on: a
// failure to record a failure must not stop anything else.
void logUpdateFailure(const std::filesystem::path& file, std::chrono::system_clock::time_point when,
                      std::string_view version, std::string_view reason) noexcept;

}  // namespace qv::host
