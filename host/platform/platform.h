#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// What the host needs from the operating system. One header, one
// implementation per system (windows_platform.cpp, linux_platform.cpp); the
// rest of the host is the same everywhere.
namespace qv::host {

// The per-user data folder, joined with "Quorvane".
std::filesystem::path dataDir();

// The browsers that can open the app window, in the order they are tried.
std::vector<std::filesystem::path> browsers();

// Opens an address in the system's default browser; failures are ignored.
void openDefault(const std::string& url);

// Shows a warning to the user.
void msgBox(const std::string& text);

namespace platform {

// An environment variable as a path or text; empty when unset.
std::filesystem::path envPath(const char* name);
std::string envText(const char* name);

// The host's own executable, when the system can tell.
std::optional<std::filesystem::path> executablePath();

// Whether a file exists and may be started as a program.
bool isExecutable(const std::filesystem::path& program);

// Starts a program with the given arguments (UTF-8) and does not wait for it.
// False when it could not be started.
bool startDetached(const std::filesystem::path& program, const std::vector<std::string>& args);

}  // namespace platform
}  // namespace qv::host
