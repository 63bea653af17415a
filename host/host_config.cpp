/*
 * Builds a HostConfig from the QV_HOST_* environment variables, keeping each default when a value
 * is unset or doesn't parse whole within its range.
 */
#include "host_config.h"

#include <charconv>
#include <cstdlib>

#include "platform/platform.h"

namespace qv::host {

std::string HostConfig::address() const {
  return "http://127.0.0.1:" + std::to_string(port) + "/";
}

HostConfig HostConfig::fromEnvironment() {
  HostConfig config;
  std::string port = platform::envText("QV_HOST_PORT");
  unsigned value = 0;
  auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
  // The whole text must be a number from 1 to 65535, so "8080x", "0" or "70000" leave the default
  // port.
  if (ec == std::errc() && end == port.data() + port.size() && value > 0 && value < 65536) {
    config.port = static_cast<std::uint16_t>(value);
  }
  std::string scale = platform::envText("QV_HOST_TIME_SCALE");
  if (!scale.empty()) {
    char* stop = nullptr;
    double s = std::strtod(scale.c_str(), &stop);
    // Only a scale in (0, 1] is taken, so timings can shrink but never stretch.
    if (*stop == '\0' && s > 0 && s <= 1) config.timeScale = s;
  }
  config.browser = platform::envPath("QV_HOST_BROWSER");
  config.messageFile = platform::envPath("QV_HOST_MESSAGE_FILE");
  return config;
}

}  // namespace qv::host
