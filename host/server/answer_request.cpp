/*
 * Checks a request's Host and method before handing it to the Router, then adds the same two
 * headers to whatever answer comes back, refusals included.
 */
#include "server/answer_request.h"

#include <boost/beast/core/string.hpp>
#include <string>

namespace qv::host {
namespace {

bool isOwnHost(std::string_view host, std::uint16_t port) {
  size_t colon = host.rfind(':');
  if (colon == std::string_view::npos || host.substr(colon + 1) != std::to_string(port)) return false;
  std::string_view name = host.substr(0, colon);
  return name == "127.0.0.1" || boost::beast::iequals({name.data(), name.size()}, "localhost");
}

Response refusedOrRouted(const Router& router, const RequestHead& head, std::uint16_t port,
                         std::int64_t now) {
  // The Host is checked before the method, so a request for a foreign host gets 403 even when its
  // method is not GET.
  if (!isOwnHost(head.host, port)) return plainText(403, "403 forbidden");
  if (head.method != "GET" && head.method != "HEAD") {
    Response r = plainText(405, "405 method not allowed");
    r.headers.emplace_back("Allow", "GET, HEAD");
    return r;
  }
  return router.answer(head.target, now);
}

}  // namespace

Response answerRequest(const Router& router, const RequestHead& head, std::uint16_t port, std::int64_t now) {
  Response r = refusedOrRouted(router, head, port, now);
  r.headers.emplace_back("X-Content-Type-Options", "nosniff");
  r.headers.emplace_back("Content-Security-Policy", "frame-ancestors 'self'");
  return r;
}

}  // namespace qv::host
