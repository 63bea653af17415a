// The host on Windows: %LOCALAPPDATA%, Edge or Chrome from the usual install
// folders, rundll32 for the default browser and a message box for warnings.
#include <windows.h>

#include <string_view>

#include "platform/platform.h"

namespace qv::host {
namespace fs = std::filesystem;

namespace platform {
namespace {

// Converts UTF-8 to UTF-16 in two passes: the first call sizes the string and the second fills it.
std::wstring wide(std::string_view text) {
  if (text.empty()) return {};
  int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
  return out;
}

// The first call returns the size including the terminating null, and the second returns the
// length without it, so the resize drops the null. An unset variable gives empty text because the
// first call returns 0.
std::wstring envWide(const wchar_t* name) {
  DWORD n = GetEnvironmentVariableW(name, nullptr, 0);
  if (n == 0) return {};
  std::wstring value(n, L'\0');
  n = GetEnvironmentVariableW(name, value.data(), n);
  value.resize(n);
  return value;
}

// Quotes one argument so that the started program's C runtime reads it back
// unchanged.
void appendQuoted(std::wstring& line, const std::wstring& arg) {
  // Arguments with no whitespace or quote go in unchanged, but an empty one is still quoted, since
  // it would otherwise vanish.
  if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    line += arg;
    return;
  }
  line += L'"';
  // Backslashes are counted and written once the next character is known. Before a quote they are
  // doubled plus one to escape it, so a\"b becomes a\\\"b; elsewhere they stay as they are.
  size_t backslashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    if (c == L'"') backslashes = backslashes * 2 + 1;
    line.append(backslashes, L'\\');
    backslashes = 0;
    line += c;
  }
  line.append(backslashes * 2, L'\\');
  line += L'"';
}

// The command line is taken by value because CreateProcessW may write into its buffer.
// DETACHED_PROCESS starts the program with no console. Both handles are closed at once, so the
// program keeps running but can't be waited for.
bool startProcess(const wchar_t* application, std::wstring commandLine) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(application, commandLine.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr,
                      nullptr, &startup, &process)) {
    return false;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

}  // namespace

std::string envText(const char* name) {
  std::wstring value = envWide(wide(name).c_str());
  if (value.empty()) return {};
  int n = WideCharToMultiByte(CP_UTF8, 0, value.data(), static_cast<int>(value.size()), nullptr, 0, nullptr,
                              nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, value.data(), static_cast<int>(value.size()), out.data(), n, nullptr,
                      nullptr);
  return out;
}

fs::path envPath(const char* name) {
  return fs::path(envWide(wide(name).c_str()));
}

// A result equal to the buffer size means the path was cut off, so the buffer doubles (260, 520,
// ...) until it fits. 0 means the call failed.
std::optional<fs::path> executablePath() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return std::nullopt;
    if (n < buffer.size()) {
      buffer.resize(n);
      return fs::path(buffer);
    }
    buffer.resize(buffer.size() * 2);
  }
}

// The error_code form makes a missing or unreadable path return false instead of throwing.
bool isExecutable(const fs::path& program) {
  std::error_code ec;
  return fs::is_regular_file(program, ec);
}

// The program is passed both as the application and, quoted, as the first token, so the started
// program sees its own path first.
bool startDetached(const fs::path& program, const std::vector<std::string>& args) {
  std::wstring line;
  appendQuoted(line, program.wstring());
  for (const auto& a : args) {
    line += L' ';
    appendQuoted(line, wide(a));
  }
  return startProcess(program.c_str(), std::move(line));
}

}  // namespace platform

fs::path dataDir() {
  return platform::envPath("LOCALAPPDATA") / "Quorvane";
}

// Builds candidate paths without checking that they exist. For each set base folder Edge comes
// before Chrome, in the order ProgramFiles(x86), ProgramFiles, LOCALAPPDATA.
std::vector<fs::path> browsers() {
  std::vector<fs::path> list;
  for (const char* var : {"ProgramFiles(x86)", "ProgramFiles", "LOCALAPPDATA"}) {
    fs::path base = platform::envPath(var);
    if (base.empty()) continue;
    list.push_back(base / "Microsoft" / "Edge" / "Application" / "msedge.exe");
    list.push_back(base / "Google" / "Chrome" / "Application" / "chrome.exe");
  }
  return list;
}

// rundll32 runs url.dll's FileProtocolHandler, which opens the URL with the registered handler.
// With no application given, rundll32 is looked up by the system, and the result is ignored.
void openDefault(const std::string& url) {
  std::wstring line = L"rundll32 url.dll,FileProtocolHandler ";
  platform::appendQuoted(line, platform::wide(url));
  platform::startProcess(nullptr, std::move(line));
}

// 48 is MB_ICONWARNING, giving a warning icon with just an OK button.
void msgBox(const std::string& text) {
  MessageBoxW(nullptr, platform::wide(text).c_str(), L"Quorvane", 48);
}

}  // namespace qv::host
