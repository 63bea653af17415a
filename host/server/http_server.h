#pragma once

#include <cstdint>
#include <memory>

#include "host_clock.h"
#include "server/router.h"

namespace qv::host {

// How long, in host seconds, a connection may wait for its next request, take
// to send one, or take to read an answer before it is closed, so that idle
// and slow clients cannot hold the host's sockets.
inline constexpr std::int64_t kConnectionTimeoutMillis = 30000;

// The local HTTP server on the loopback address.
class HttpServer {
 public:
  // Binds 127.0.0.1:port (0: any free port); nothing when the port is held
  // by another program.
  static std::unique_ptr<HttpServer> listen(std::uint16_t port);
  // Stops serving and closes every connection.
  virtual ~HttpServer() = default;

  // The port it listens on.
  virtual std::uint16_t port() const = 0;

  // Answers every request (answerRequest, through the router) on a
  // background thread until the server is destroyed or the process ends.
  // Both arguments must outlive the serving.
  virtual void start(const Router& router, const HostClock& clock) = 0;
};

}  // namespace qv::host
