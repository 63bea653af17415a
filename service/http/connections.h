#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "http/access_log.h"
#include "http/server.h"

namespace qv::service {

// A connection as the server sees it when stopping.
class Connection {
 public:
  virtual ~Connection() = default;
  // Closes the connection if it is waiting for a request; one being read or
  // answered finishes and then closes.
  virtual void stopWhenIdle() = 0;
};

// What every connection shares: how to answer, the log, and whether the
// server is stopping; the live connections, to close the idle ones then.
class Connections {
 public:
  Connections(Respond answer, const AccessLog& accessLog) : respond(std::move(answer)), log(accessLog) {}

  const Respond respond;
  const AccessLog& log;

  bool stopping() const { return stopping_.load(std::memory_order_acquire); }

  void add(std::weak_ptr<Connection> connection);
  void stop();

 private:
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::vector<std::weak_ptr<Connection>> live_;
  size_t pruneAt_ = 64;
};

}  // namespace qv::service
