#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qv::service {

struct ListenAddress {
  std::string host;  // an IP literal, without brackets
  std::uint16_t port = 0;
};

// "127.0.0.1:47916", "[::1]:8080", "0.0.0.0:0" (0: any free port). Throws
// UsageError for anything else; names are not looked up.
ListenAddress parseListenAddress(std::string_view text);

}  // namespace qv::service
