#include "cli/listen_address.h"

#include <charconv>

#include "cli/options.h"

namespace qv::service {

ListenAddress parseListenAddress(std::string_view text) {
  auto refuse = [&]() -> UsageError {
    return UsageError("--listen takes an address and port such as 127.0.0.1:47916, not " + std::string(text) +
                      ".");
  };
  size_t colon = text.rfind(':');
  if (colon == std::string_view::npos || colon == 0) throw refuse();
  std::string_view host = text.substr(0, colon);
  std::string_view port = text.substr(colon + 1);
  if (host.front() == '[') {
    if (host.size() < 3 || host.back() != ']') throw refuse();
    host = host.substr(1, host.size() - 2);
  } else if (host.find(':') != std::string_view::npos) {
    throw refuse();
  }
  unsigned number = 0;
  auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), number);
  if (port.empty() || ec != std::errc() || end != port.data() + port.size() || number > 65535) throw refuse();
  return {std::string(host), static_cast<std::uint16_t>(number)};
}

}  // namespace qv::service
