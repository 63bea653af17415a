/*
 * Builds app-mode browser arguments and tries each candidate that is an executable file, falling
 * back to the default browser when none starts.
 */
#include "open_window.h"

#include "platform/platform.h"

namespace qv::host {
namespace fs = std::filesystem;

void openWindow(const std::string& url, const fs::path& webData, const std::vector<fs::path>& candidates) {
  std::error_code ignored;
  fs::create_directories(webData, ignored);
  // The profile path goes through UTF-8, so folder names outside ASCII are kept in the argument
  // text.
  std::u8string dir = webData.u8string();
  const std::vector<std::string> args{
      "--app=" + url,           "--user-data-dir=" + std::string(dir.begin(), dir.end()),
      "--no-first-run",         "--no-default-browser-check",
      "--window-size=1100,900",
  };
  for (const auto& browser : candidates) {
    if (platform::isExecutable(browser) && platform::startDetached(browser, args)) return;
  }
  openDefault(url);
}

}  // namespace qv::host
