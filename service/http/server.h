#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "api/exchange.h"
#include "http/access_log.h"

namespace qv::service {

struct TlsFiles {
  std::filesystem::path certificate;  // PEM, the chain
  std::filesystem::path key;          // PEM
};

struct ServerSettings {
  std::string address;  // an IPv4 or IPv6 literal
  std::uint16_t port = 0;
  std::optional<TlsFiles> tls;
  int threads = 2;
};

// Answers one request; must not throw.
using Respond = std::function<Answer(const Request&)>;

// HTTP/1.1 (or HTTPS with tls) with keep-alive on a pool of threads.
class Server {
 public:
  // Binds the address (port 0: any free port). Throws std::runtime_error
  // with one sentence when it cannot (the port taken, a certificate that
  // does not load).
  Server(const ServerSettings& settings, Respond respond, const AccessLog& log);
  ~Server();

  std::uint16_t port() const;

  // Serves until SIGTERM or SIGINT; then accepts nothing more, closes idle
  // connections, finishes every request already being read or answered, and
  // returns.
  void run();

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qv::service
