// Downloads on Windows, through WinHTTP (HTTPS with the system's certificate
// checks; plain HTTP to the loopback address only).
#include <windows.h>
// windows.h first: winhttp.h needs its types.
#include <winhttp.h>

#include <chrono>
#include <stdexcept>
#include <vector>

#include "platform/http_get.h"
#include "update/update_url.h"

namespace qv::host::platform {

namespace {

// Converts UTF-8 to UTF-16 in two passes: the first call, with no buffer, returns the number of
// wide characters needed, and the second fills a string of exactly that length. Empty input
// returns at once, since the call would fail on a zero length.
std::wstring wide(const std::string& text) {
  if (text.empty()) return {};
  int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
  return out;
}

// The same two-pass conversion back to UTF-8, used here for the status text.
std::string narrow(const std::wstring& text) {
  if (text.empty()) return {};
  int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                              nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr,
                      nullptr);
  return out;
}

// The message reads GetLastError, so this must be called right after the failing WinHTTP call,
// before anything else changes the thread's last error.
[[noreturn]] void failed(const char* what) {
  throw std::runtime_error(std::string("The download failed (") + what + ", error " +
                           std::to_string(GetLastError()) + ").");
}

// Owns one WinHTTP handle and closes it when leaving scope. The constructor throws on a null
// handle, so every Handle holds an open one, and copying is removed so no handle is closed twice.
// In httpGet they close in reverse order: request, connection, session.
class Handle {
 public:
  explicit Handle(HINTERNET handle, const char* what) : handle_(handle) {
    if (!handle_) failed(what);
  }
  ~Handle() { WinHttpCloseHandle(handle_); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HINTERNET get() const { return handle_; }

 private:
  HINTERNET handle_;
};

// The first query only reports the size in bytes; the second fills the buffer, which has one extra
// character for the terminator. Empty text comes back when the second query fails, for example
// when the header is absent.
std::wstring header(HINTERNET request, DWORD which) {
  DWORD size = 0;
  WinHttpQueryHeaders(request, which, WINHTTP_HEADER_NAME_BY_INDEX, nullptr, &size, WINHTTP_NO_HEADER_INDEX);
  std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
  if (!WinHttpQueryHeaders(request, which, WINHTTP_HEADER_NAME_BY_INDEX, text.data(), &size,
                           WINHTTP_NO_HEADER_INDEX)) {
    return {};
  }
  text.resize(size / sizeof(wchar_t));
  return text;
}

}  // namespace

void httpGet(const std::string& address, std::chrono::seconds timeout, const StatusSink& onStatus,
             const BodySink& onBody) {
  const UpdateUrl url = UpdateUrl::parse(address);
  // The deadline counts from before connecting, so time spent connecting and reading headers is
  // used up before the read loop checks it.
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  Handle session(WinHttpOpen(L"Quorvane", WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY, WINHTTP_NO_PROXY_NAME,
                             WINHTTP_NO_PROXY_BYPASS, 0),
                 "session");
  // Each of the four WinHTTP timeouts gets the whole timeout, e.g. 30 s becomes 30000 ms. They
  // bound single steps, while the deadline below bounds the whole download.
  const int millis = static_cast<int>(std::chrono::milliseconds(timeout).count());
  WinHttpSetTimeouts(session.get(), millis, millis, millis, millis);
  Handle connection(WinHttpConnect(session.get(), wide(url.host).c_str(), url.port, 0), "connect");
  Handle request(
      WinHttpOpenRequest(connection.get(), L"GET", wide(url.target).c_str(), nullptr, WINHTTP_NO_REFERER,
                         WINHTTP_DEFAULT_ACCEPT_TYPES, url.secure ? WINHTTP_FLAG_SECURE : 0),
      "request");
  if (!WinHttpSendRequest(request.get(), WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0,
                          0)) {
    failed("send");
  }
  if (!WinHttpReceiveResponse(request.get(), nullptr)) failed("answer");
  DWORD status = 0;
  DWORD size = sizeof status;
  if (!WinHttpQueryHeaders(request.get(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                           WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX)) {
    failed("status");
  }
  std::string text = std::to_string(status) + " " + narrow(header(request.get(), WINHTTP_QUERY_STATUS_TEXT));
  // The sink sees the code and the reason, e.g. 404 and "404 Not Found", and returning false stops
  // before any body is read.
  if (!onStatus(static_cast<int>(status), text)) return;

  // The body is read in pieces of 1 << 16 = 65536 bytes.
  std::vector<char> piece(1 << 16);
  while (true) {
    if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("The download timed out.");
    DWORD read = 0;
    if (!WinHttpReadData(request.get(), piece.data(), static_cast<DWORD>(piece.size()), &read))
      failed("read");
    // A read of zero bytes marks the end of the body.
    if (read == 0) return;
    // The view points into piece and is only valid during the call; returning false ends the
    // download early.
    if (!onBody(std::string_view(piece.data(), read))) return;
  }
}

}  // namespace qv::host::platform
