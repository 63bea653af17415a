#pragma once

#include <cstdint>
#include <string_view>

#include "server/response.h"
#include "server/router.h"

namespace qv::host {

// What the server read of a request before answering it.
struct RequestHead {
  std::string_view method;  // as sent: "GET", "HEAD", ...
  std::string_view target;
  // The Host header; empty when there is none or more than one.
  std::string_view host;
};

// The answer to one request on the host's port. Only requests addressed to
// the host itself are answered: a page on another site that points its own
// name at 127.0.0.1 still sends that name, so it can read nothing here (the
// setup file least of all). Only reading is answered, since nothing here is
// ever changed by a request. Every answer forbids type guessing and framing
// by pages of other origins.
Response answerRequest(const Router& router, const RequestHead& head, std::uint16_t port, std::int64_t now);

}  // namespace qv::host
