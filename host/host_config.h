#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace qv::host {

inline constexpr std::uint16_t kPort = 47915;
inline constexpr std::int64_t kBuiltInVersion = 10075;
inline constexpr char kPingBody[] = "quorvane";

// How one run of the host is set up. A contractor's host always runs with the
// defaults; the QV_HOST_* environment variables exist for the tests, which
// need their own port, a browser that opens no window, warnings they can
// read, and timings short enough to wait for.
struct HostConfig {
  std::uint16_t port = kPort;
  // All of the host's timings are multiplied by this (idle loop, update
  // start, the page's heartbeat and update poll).
  double timeScale = 1.0;
  // When set, the only browser tried for the app window.
  std::filesystem::path browser;
  // When set, warnings are written to this file instead of being shown.
  std::filesystem::path messageFile;

  std::string address() const;
  static HostConfig fromEnvironment();
};

}  // namespace qv::host
