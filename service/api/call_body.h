#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace qv::service {

// The JSON object a call's body must be; nothing when it is not JSON or not
// an object.
std::optional<nlohmann::json> readCallBody(std::string_view body);

// The credentials every authenticated call carries. Nothing when either is
// there but is not text (or is a device id longer than any install id);
// empty text when it is missing.
struct Credentials {
  std::string device;
  std::string key;
};
std::optional<Credentials> readCredentials(const nlohmann::json& body);

// JSON text of an answer; text that is not UTF-8 (a name typed on an odd
// terminal) is written with replacement characters rather than failing.
std::string jsonText(const nlohmann::json& value);

}  // namespace qv::service
