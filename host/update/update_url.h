#pragma once

#include <cstdint>
#include <string>

namespace qv::host {

// An update address taken apart. Only HTTPS is accepted, except plain HTTP to
// the loopback address, which the tests use to serve updates locally.
struct UpdateUrl {
  bool secure = true;
  std::string host;
  std::uint16_t port = 443;
  std::string target;  // path and query, starting with "/"

  static UpdateUrl parse(const std::string& url);
};

}  // namespace qv::host
