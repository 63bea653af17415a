#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace qv::host {

// Opens the application at `url` in a browser's app mode, with its profile
// in `webData`: the first candidate that starts wins; when none does, the
// default browser opens the address instead. Never waits for the browser.
void openWindow(const std::string& url, const std::filesystem::path& webData,
                const std::vector<std::filesystem::path>& candidates);

}  // namespace qv::host
