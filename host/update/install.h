#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace qv::host {

// Unpacks the ZIP `archive` as content version `n` into `appFolder`/<n> and
// points `appFolder`/current at it, then removes every other version folder
// and staging folder except the one being served (`runningInstalled`).
// Throws on failure, leaving `current` and the served folder untouched.
void install(const std::filesystem::path& appFolder, std::string_view archive, std::int64_t n,
             std::int64_t runningInstalled);

}  // namespace qv::host
