#include "api/call_body.h"

namespace qv::service {
namespace {

// Longer than any id a device makes for itself, short enough to keep a
// stranger from filling the store through it.
constexpr size_t kMaxDeviceId = 200;

}  // namespace

std::optional<nlohmann::json> readCallBody(std::string_view body) {
  auto value = nlohmann::json::parse(body, nullptr, false);
  if (!value.is_object()) return std::nullopt;
  return value;
}

std::optional<Credentials> readCredentials(const nlohmann::json& body) {
  Credentials credentials;
  for (auto [name, into] : {std::pair{"device", &credentials.device}, std::pair{"key", &credentials.key}}) {
    auto found = body.find(name);
    if (found == body.end() || found->is_null()) continue;
    if (!found->is_string()) return std::nullopt;
    *into = found->get<std::string>();
  }
  if (credentials.device.size() > kMaxDeviceId) return std::nullopt;
  return credentials;
}

std::string jsonText(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace qv::service
