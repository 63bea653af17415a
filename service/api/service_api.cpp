/*
 * Sends each request to its call, first by path and then by method: the account check, the share
 * calls under /api/share/, a health check and the desktop update files. Anything else is not
 * found. answer wraps the routing: a body that was too large is refused before any call runs, and
 * any exception becomes a 500 whose trace id the caller sees, while the exception text stays for
 * the log.
 */
#include "api/service_api.h"

#include <chrono>

#include "api/account_check.h"
#include "api/failure.h"
#include "api/share_calls.h"
#include "api/update_files.h"

namespace qv::service {
namespace {

std::int64_t nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// A 405 carrying an Allow header that names the single method the path takes.
Answer methodRefused(const char* allowed) {
  Answer answer = failureAnswer(Failure::Method);
  answer.headers.emplace_back("Allow", allowed);
  return answer;
}

}  // namespace

Answer ServiceApi::route(const Request& request) const {
  std::string_view path = request.path;
  bool get = request.method == "GET";
  if (path == "/api/account/check") {
    if (request.method != "POST") return methodRefused("POST");
    return accountCheck(store_, limits_, request, nowMs());
  }
  static constexpr std::string_view kShare = "/api/share/";
  if (path.starts_with(kShare)) {
    ShareContext context{store_, limits_, receipts_, publicUrl_};
    // An empty optional means the rest of the path matched no share call, which is answered as not
    // found.
    if (auto answer = shareCall(context, path.substr(kShare.size()), request, nowMs()))
      return std::move(*answer);
    return failureAnswer(Failure::NotFound);
  }
  if (path == "/healthz") {
    if (!get) return methodRefused("GET");
    // A read the store must answer; an empty hash belongs to no account.
    store_.accountByKeyHash("");
    Answer answer;
    answer.body = R"({"ok":true})";
    return answer;
  }
  static constexpr std::string_view kDesktop = "/desktop/";
  // A bare "/desktop/" with no name after it falls through to not found.
  if (path.starts_with(kDesktop) && path.size() > kDesktop.size()) {
    if (!get) return methodRefused("GET");
    return updateFile(updates_, path.substr(kDesktop.size()));
  }
  return failureAnswer(Failure::NotFound);
}

Answer ServiceApi::answer(const Request& request) const {
  try {
    // Checked before routing, so no call ever reads a body that was left unread.
    if (request.tooLarge) return failureAnswer(Failure::TooLarge);
    return route(request);
  } catch (const std::exception& e) {
    return failureAnswer(Failure::Server, e.what());
  } catch (...) {
    return failureAnswer(Failure::Server, "an unknown exception");
  }
}

}  // namespace qv::service
