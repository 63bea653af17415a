#pragma once
// Reading the fields of the link calls. The service never reads what was
// sealed: a blob is base64url text of a sensible size, nothing more.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace qv::service {

// The longest sealed texts the service keeps.
inline constexpr std::size_t kPayloadLimit = 6'000'000;
inline constexpr std::size_t kFileLimit = 1'900'000;
inline constexpr std::int64_t kFilesLimit = 6'000'000;
inline constexpr std::size_t kSignerLimit = 300'000;
inline constexpr std::size_t kSignedCopyLimit = 6'000'000;
inline constexpr std::int64_t kMaxFiles = 8;
inline constexpr std::size_t kMaxStatusItems = 100;
inline constexpr std::size_t kUserAgentKept = 300;

// A new link id (16 random bytes, 22 base64url characters) and owner token
// (32 bytes, 43 characters).
std::string newLinkId();
std::string newOwnerToken();

// Text of base64url characters only, 1 to `limit` long.
bool isBase64Url(const std::string& text, std::size_t limit);

// The text field `name`, when it is text; nothing otherwise.
std::optional<std::string> textField(const nlohmann::json& body, const char* name);
// A link id as the service makes them; anything else names no link.
std::optional<std::string> linkIdField(const nlohmann::json& body);
// The sealed text in `name`, when it is base64url of at most `limit`.
std::optional<std::string> blobField(const nlohmann::json& body, const char* name, std::size_t limit);
// A whole number field within [low, high].
std::optional<std::int64_t> wholeField(const nlohmann::json& body, const char* name, std::int64_t low,
                                       std::int64_t high);

bool isKnownKind(const std::string& kind);

// The asked expiry kept within a week and a year from now (seconds); 30 days
// when none is given, nothing when it is not a number.
std::optional<std::int64_t> expiresField(const nlohmann::json& body, std::int64_t nowS);

// `sign`: null or missing gives "", {choices: [counts]} its JSON text;
// nothing when it is anything else.
std::optional<std::string> signField(const nlohmann::json& body);
// `pay`: null or missing gives "", an object its JSON text.
std::optional<std::string> payField(const nlohmann::json& body);

// The customer's choice (an option index per scope) when it fits the
// link's stored sign text; its JSON text.
std::optional<std::string> choiceFor(const nlohmann::json& choice, const std::string& sign);

// A stored JSON text as a value: "" is null.
nlohmann::json storedJson(const std::string& text);

}  // namespace qv::service
