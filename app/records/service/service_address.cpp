#include "records/service/service_address.h"

#include <algorithm>
#include <array>

#include "foundation/product.h"
#include "foundation/record_field.h"
#include "foundation/refusal.h"
#include "foundation/text.h"
#include "foundation/utf8.h"

namespace qv::Service {
namespace {

// The names of this computer a plain http:// address may use.
constexpr std::array<std::string_view, 3> kLoopback = {"127.0.0.1", "localhost", "[::1]"};

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

bool isHostChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isDigit(c) || c == '-' || c == '.';
}

// A path under the host: letters, digits and the marks an address keeps as
// they are. A query or fragment would swallow the call's own path.
bool isPathChar(char c) {
  return isHostChar(c) || c == '/' || c == '_' || c == '~' || c == '%';
}

bool validPort(std::string_view port) {
  if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), isDigit)) return false;
  return std::stoi(std::string(port)) <= 65535;
}

// The host of `authority` ("host", "host:port", "[v6]:port"), or "" when
// it is not one. A user part ("a@b") is refused: it hides the real host.
std::string hostOf(std::string_view authority) {
  std::string_view host = authority;
  std::string_view port;
  if (authority.starts_with('[')) {
    const size_t close = authority.find(']');
    if (close == std::string_view::npos) return "";
    host = authority.substr(0, close + 1);
    const std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after[0] != ':') return "";
      port = after.substr(1);
      if (!validPort(port)) return "";
    }
    const std::string_view inside = host.substr(1, host.size() - 2);
    const bool v6 = !inside.empty() && std::all_of(inside.begin(), inside.end(), [](char c) {
      return hexDigit(c) >= 0 || c == ':' || c == '.';
    });
    return v6 ? asciiLower(host) : "";
  }
  if (const size_t colon = authority.find(':'); colon != std::string_view::npos) {
    host = authority.substr(0, colon);
    port = authority.substr(colon + 1);
    if (!validPort(port)) return "";
  }
  if (host.empty() || !std::all_of(host.begin(), host.end(), isHostChar)) return "";
  return asciiLower(host);
}

bool usable(std::string_view address) {
  const size_t mark = address.find("://");
  if (mark == std::string_view::npos) return false;
  const std::string scheme = asciiLower(address.substr(0, mark));
  if (scheme != "https" && scheme != "http") return false;
  const std::string_view rest = address.substr(mark + 3);
  const size_t slash = rest.find('/');
  const std::string host = hostOf(rest.substr(0, slash));
  if (host.empty()) return false;
  if (slash != std::string_view::npos) {
    const std::string_view path = rest.substr(slash);
    if (!std::all_of(path.begin(), path.end(), isPathChar)) return false;
  }
  return scheme == "https" || std::find(kLoopback.begin(), kLoopback.end(), host) != kLoopback.end();
}

}  // namespace

std::string addressStored(std::string_view address) {
  std::string_view t = trimJs(address);
  while (t.ends_with('/')) t.remove_suffix(1);
  return std::string(t);
}

std::string addressRefusal(std::string_view address) {
  const std::string stored = addressStored(address);
  if (stored.empty() || usable(stored)) return "";
  return entryOf(Sentence::serviceAddress).text;
}

std::string addressUsed(const Json& settings) {
  const std::string own = addressStored(fieldText(field(settings, "account"), "base"));
  return own.empty() ? addressStored(Product::kServiceBase) : own;
}

}  // namespace qv::Service
