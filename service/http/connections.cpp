/*
 * Keeps weak references to the live sessions so stop() can reach them without keeping them alive.
 * add prunes expired entries, and stop raises the stopping flag before signalling each session
 * outside the lock.
 */
#include "http/connections.h"

#include <algorithm>

namespace qv::service {

void Connections::add(std::weak_ptr<Connection> connection) {
  std::lock_guard lock(mutex_);
  live_.push_back(std::move(connection));
  if (live_.size() >= pruneAt_) {
    std::erase_if(live_, [](const auto& c) { return c.expired(); });
    // The next prune comes at twice the survivors, never below 64: with 100 left alive, the next
    // prune happens at 200, so pruning stays cheap on average.
    pruneAt_ = std::max<size_t>(64, live_.size() * 2);
  }
}

void Connections::stop() {
  std::vector<std::weak_ptr<Connection>> live;
  {
    std::lock_guard lock(mutex_);
    stopping_.store(true, std::memory_order_release);
    live.swap(live_);
  }
  for (auto& weak : live)
    if (auto connection = weak.lock()) connection->stopWhenIdle();
}

}  // namespace qv::service
