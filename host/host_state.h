#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace qv::host {

// What the host's tasks share. No locks: the ping time and the ready update
// are atomics, and the running installed version is written before any other
// task starts and only read after.
class HostState {
 public:
  explicit HostState(std::int64_t runningInstalled) : runningInstalled_(runningInstalled) {}
  ~HostState();
  HostState(const HostState&) = delete;
  HostState& operator=(const HostState&) = delete;

  // Unix seconds of the latest heartbeat; 0 until the first.
  void ping(std::int64_t now) { lastPing_.exchange(now); }
  std::int64_t lastPing() const { return lastPing_.load(); }

  // The version text of an update installed during this run; empty until
  // then. It is set once: a second text is dropped.
  void setReadyUpdate(const std::string& version);
  std::string readyUpdate() const;

  // The installed content folder being served, 0 for the built-in content.
  std::int64_t runningInstalled() const { return runningInstalled_; }

 private:
  std::atomic<std::int64_t> lastPing_{0};
  std::atomic<const std::string*> readyUpdate_{nullptr};
  const std::int64_t runningInstalled_;
};

}  // namespace qv::host
