// quorvane: serves the application on the loopback address, opens it in an
// app window, keeps one instance per machine and ends once the window has
// been gone for a while.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <thread>

#include "app_dir.h"
#include "content/disk_fs.h"
#include "content/embedded_fs.h"
#include "host_clock.h"
#include "host_config.h"
#include "host_state.h"
#include "idle_loop.h"
#include "installed_fs.h"
#include "open_window.h"
#include "platform/platform.h"
#include "server/desktop_script.h"
#include "server/http_server.h"
#include "server/ping_client.h"
#include "server/router.h"
#include "setup_dirs.h"
#include "update/check_update.h"
#include "update/update_log.h"
#include "update/update_task.h"

using namespace qv::host;

namespace {

// When a message file is set, the warning replaces that file's earlier content so tests can read
// it; otherwise it is shown to the user.
void warn(const HostConfig& config, const std::string& text) {
  if (config.messageFile.empty()) return msgBox(text);
  std::ofstream(config.messageFile, std::ios::binary) << text;
}

// A configured browser replaces the platform's list entirely.
std::vector<std::filesystem::path> browserCandidates(const HostConfig& config) {
  if (!config.browser.empty()) return {config.browser};
  return browsers();
}

}  // namespace

int main() {
  const HostConfig config = HostConfig::fromEnvironment();
  const HostClock clock(config.timeScale);
  const std::filesystem::path data = dataDir();
  const std::string url = config.address();

  std::unique_ptr<HttpServer> server = HttpServer::listen(config.port);
  // When the port is taken and something answers the host's ping within 2 s, another instance is
  // taken to be running, so this one only opens a window onto it and exits with 0.
  if (!server) {
    if (hostAnswersPing(config.port, std::chrono::seconds(2))) {
      openWindow(url, data / "WebData", browserCandidates(config));
      return 0;
    }
    warn(config, "Quorvane couldn't start because another program is using port " +
                     std::to_string(config.port) + ".\n\nRestart the computer and try again.");
    return 1;
  }

  const std::optional<InstalledContent> installed = installedFS(appDir(data));
  // The update task compares against the built-in version when nothing is installed, while the
  // state records 0 as the running folder.
  const std::int64_t currentVersion = installed ? installed->version : kBuiltInVersion;
  HostState state(installed ? installed->version : 0);
  std::unique_ptr<ContentFS> content;
  if (installed) {
    content = std::make_unique<DiskFS>(installed->folder);
  } else {
    content = std::make_unique<EmbeddedFS>(builtInFiles());
  }

  std::optional<FileData> index = content->read("index.html");
  std::optional<std::string> indexText = index ? index->text() : std::nullopt;
  // An unreadable index still yields a page, holding only the injected desktop script; the
  // script's two timings, 5000 and 60000 ms, shrink with the time scale.
  std::string page = injectScript(indexText.value_or(""),
                                  desktopScript(clock.scaledMillis(5000), clock.scaledMillis(60000)));
  const Router router(*content, std::move(page), setupDirs(platform::executablePath()), state);
  server->start(router, clock);

  openWindow(url, data / "WebData", browserCandidates(config));
  const UpdateCheck check = [&](std::int64_t current, std::int64_t running) {
    return checkUpdate(UpdateSource::builtIn(), appDir(data), current, running);
  };
  // The thread captures locals by reference; this relies on main never returning, since _Exit ends
  // the process without unwinding them.
  std::thread([&] { runUpdateTask(check, currentVersion, state, clock, updateLogFile(data)); }).detach();

  runIdleLoop(state, clock);
  // The server and the update task end with the process: nothing to wait for.
  std::_Exit(0);
}
