#include "update/update_url.h"

#include <charconv>
#include <stdexcept>
#include <string_view>

namespace qv::host {

namespace {

[[noreturn]] void refuse() {
  throw std::runtime_error("Updates are only fetched over HTTPS.");
}

bool loopback(std::string_view host) {
  return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

}  // namespace

UpdateUrl UpdateUrl::parse(const std::string& url) {
  UpdateUrl u;
  std::string_view rest = url;
  if (rest.starts_with("https://")) {
    rest.remove_prefix(8);
  } else if (rest.starts_with("http://")) {
    rest.remove_prefix(7);
    u.secure = false;
    u.port = 80;
  } else {
    refuse();
  }
  size_t slash = rest.find('/');
  std::string_view authority = rest.substr(0, slash);
  u.target = slash == std::string_view::npos ? "/" : std::string(rest.substr(slash));
  size_t colon = authority.rfind(':');
  // "[::1]:8080" yields port 8080, while in "[::1]" the last colon has "]" after it, so no port is
  // taken.
  if (colon != std::string_view::npos && authority.find(']', colon) == std::string_view::npos) {
    std::string_view port = authority.substr(colon + 1);
    // Parsing into a uint16_t makes from_chars refuse anything above 65535; trailing characters
    // and port 0 are refused too.
    auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), u.port);
    if (ec != std::errc() || end != port.data() + port.size() || u.port == 0) {
      throw std::runtime_error("The update address has a bad port.");
    }
    authority = authority.substr(0, colon);
  }
  // An address with user information before '@' is refused the same way as one with no host.
  if (authority.empty() || authority.find('@') != std::string_view::npos) {
    throw std::runtime_error("The update address has no host.");
  }
  u.host = std::string(authority);
  if (!u.secure && !loopback(u.host)) refuse();
  return u;
}

}  // namespace qv::host
