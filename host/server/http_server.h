#pragma once

#include <cstdint>
#include <memory>

#include "host_clock.h"
#include "server/router.h"

namespace qv::host {

// The local HTTP server on the loopback address.
class HttpServer {
 public:
  // Binds 127.0.0.1:port; nothing when the port is held by another program.
  static std::unique_ptr<HttpServer> listen(std::uint16_t port);
  virtual ~HttpServer() = default;

  // Answers every request through the router on a background thread, each
  // request as its own task, until the process ends. Both arguments must
  // outlive the process's serving.
  virtual void start(const Router& router, const HostClock& clock) = 0;
};

}  // namespace qv::host
