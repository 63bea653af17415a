// The host on Linux: XDG data folder, Chromium-family browsers on PATH,
// xdg-open as the default browser, and messages on standard error (and in a
// dialog when the desktop has a dialog tool).
#include <fcntl.h>
#include <linux/close_range.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "platform/platform.h"

namespace qv::host {
namespace fs = std::filesystem;

namespace platform {

std::string envText(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

fs::path envPath(const char* name) {
  return envText(name);
}

std::optional<fs::path> executablePath() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return std::nullopt;
  return self;
}

bool isExecutable(const fs::path& program) {
  std::error_code ec;
  return fs::is_regular_file(program, ec) && ::access(program.c_str(), X_OK) == 0;
}

bool startDetached(const fs::path& program, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  std::string name = program.string();
  argv.push_back(name.data());
  std::vector<std::string> copies = args;
  for (auto& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);

  // The child reports a failed exec through this pipe; a clean close means
  // the program started.
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return false;
  pid_t pid = ::fork();
  if (pid < 0) {
    ::close(report[0]);
    ::close(report[1]);
    return false;
  }
  if (pid == 0) {
    // The browser must not inherit the listening socket: it would keep the
    // port bound after the host has gone.
    ::syscall(SYS_close_range, 3U, ~0U, CLOSE_RANGE_CLOEXEC);
    ::setsid();
    ::execv(argv[0], argv.data());
    int err = errno;
    [[maybe_unused]] auto n = ::write(report[1], &err, sizeof err);
    ::_exit(127);
  }
  ::close(report[1]);
  int err = 0;
  ssize_t got;
  do {
    got = ::read(report[0], &err, sizeof err);
  } while (got < 0 && errno == EINTR);
  ::close(report[0]);
  // Nobody waits for the browser; this only collects its exit status.
  std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
  return got == 0;
}

namespace {

fs::path findOnPath(std::string_view name) {
  std::string path = envText("PATH");
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find(':', start);
    if (end == std::string::npos) end = path.size();
    std::string dir = path.substr(start, end - start);
    if (!dir.empty()) {
      fs::path candidate = fs::path(dir) / name;
      if (isExecutable(candidate)) return candidate;
    }
    start = end + 1;
  }
  return {};
}

}  // namespace
}  // namespace platform

fs::path dataDir() {
  fs::path base = platform::envPath("XDG_DATA_HOME");
  if (base.empty()) base = platform::envPath("HOME") / ".local" / "share";
  return base / "Quorvane";
}

std::vector<fs::path> browsers() {
  std::vector<fs::path> found;
  for (const char* name : {"chromium", "chromium-browser", "google-chrome", "microsoft-edge"}) {
    fs::path p = platform::findOnPath(name);
    if (!p.empty()) found.push_back(p);
  }
  return found;
}

void openDefault(const std::string& url) {
  fs::path opener = platform::findOnPath("xdg-open");
  if (!opener.empty()) platform::startDetached(opener, {url});
}

void msgBox(const std::string& text) {
  std::fprintf(stderr, "%s\n", text.c_str());
  if (platform::envText("DISPLAY").empty() && platform::envText("WAYLAND_DISPLAY").empty()) return;
  if (fs::path zenity = platform::findOnPath("zenity"); !zenity.empty()) {
    platform::startDetached(zenity, {"--warning", "--title=Quorvane", "--text=" + text});
  } else if (fs::path kdialog = platform::findOnPath("kdialog"); !kdialog.empty()) {
    platform::startDetached(kdialog, {"--title", "Quorvane", "--sorry", text});
  } else if (fs::path xmessage = platform::findOnPath("xmessage"); !xmessage.empty()) {
    platform::startDetached(xmessage, {"-center", "-title", "Quorvane", text});
  }
}

}  // namespace qv::host
