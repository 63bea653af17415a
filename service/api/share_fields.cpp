/*
 * Checks and normalises the JSON fields of the link calls and draws new ids and owner tokens. Each
 * reader returns nullopt when a field has the wrong shape, and the calling handler picks the
 * failure. signField and payField turn their objects into the JSON text that is stored. choiceFor
 * later checks a customer's answer against that stored sign text. A blob is never decoded: only
 * its alphabet and length are checked.
 */
#include "api/share_fields.h"

#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <stdexcept>

#include "api/secrets.h"

namespace qv::service {
namespace {

// More scopes or options than any document offers is no document.
constexpr std::size_t kMaxScopes = 50;
// Held as int64 so it compares directly with the integer counts read from the body.
constexpr std::int64_t kMaxOptions = 50;
// The limit on the pay object's serialised JSON text, in bytes.
constexpr std::size_t kPayLimit = 20'000;
constexpr std::int64_t kDay = 86'400;

// Draws `bytes` bytes from OpenSSL and encodes them as base64url. If the draw fails, it throws
// rather than returning a predictable id.
std::string randomText(std::size_t bytes) {
  std::string raw(bytes, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(bytes)) != 1)
    throw std::runtime_error("No random bytes could be drawn.");
  return base64url(raw);
}

}  // namespace

// 16 bytes, so 128 random bits.
std::string newLinkId() {
  return randomText(16);
}

std::string newOwnerToken() {
  return randomText(32);
}

// Empty text is refused, so an empty blob never passes as one. shareAttach passes
// std::string::npos as the limit to drop the upper bound.
bool isBase64Url(const std::string& text, std::size_t limit) {
  if (text.empty() || text.size() > limit) return false;
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
}

std::optional<std::string> textField(const nlohmann::json& body, const char* name) {
  auto found = body.find(name);
  if (found == body.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

std::optional<std::string> linkIdField(const nlohmann::json& body) {
  auto id = textField(body, "id");
  // At least 16 characters: a 22-character id from newLinkId passes, "short" does not, and
  // anything shorter never reaches the store.
  if (!id || id->size() < 16 || !isBase64Url(*id, 64)) return std::nullopt;
  return id;
}

std::optional<std::string> blobField(const nlohmann::json& body, const char* name, std::size_t limit) {
  auto blob = textField(body, name);
  if (!blob || !isBase64Url(*blob, limit)) return std::nullopt;
  return blob;
}

std::optional<std::int64_t> wholeField(const nlohmann::json& body, const char* name, std::int64_t low,
                                       std::int64_t high) {
  auto found = body.find(name);
  // Only JSON integers count, so 2.0 or 1.5 are refused here rather than rounded.
  if (found == body.end() || !found->is_number_integer()) return std::nullopt;
  auto value = found->get<std::int64_t>();
  if (value < low || value > high) return std::nullopt;
  return value;
}

bool isKnownKind(const std::string& kind) {
  static constexpr std::array<std::string_view, 11> kKinds = {
      "proposal", "project", "co", "invoice", "walkA", "walkB", "fin", "draw", "agr", "sub", "po"};
  return std::find(kKinds.begin(), kKinds.end(), kind) != kKinds.end();
}

std::optional<std::int64_t> expiresField(const nlohmann::json& body, std::int64_t nowS) {
  auto found = body.find("expires");
  // Missing or null gives the default of 30 days from now.
  if (found == body.end() || found->is_null()) return nowS + 30 * kDay;
  if (!found->is_number()) return std::nullopt;
  // Any number is accepted, negatives and fractions too, and then clamped. For example, 0 becomes
  // now plus 7 days, and now plus 10.5 days is kept as it is.
  double asked = found->get<double>();
  double low = static_cast<double>(nowS + 7 * kDay);
  double high = static_cast<double>(nowS + 365 * kDay);
  // The cast truncates toward zero, dropping any fraction of a second.
  return static_cast<std::int64_t>(std::clamp(asked, low, high));
}

std::optional<std::string> signField(const nlohmann::json& body) {
  auto found = body.find("sign");
  if (found == body.end() || found->is_null()) return std::string();
  if (!found->is_object()) return std::nullopt;
  auto choices = found->find("choices");
  // An empty list, so a sign object with no choices stores {"choices":[]}, which means a signature
  // with nothing to choose.
  nlohmann::json counts = nlohmann::json::array();
  if (choices != found->end() && !choices->is_null()) {
    if (!choices->is_array() || choices->size() > kMaxScopes) return std::nullopt;
    for (const auto& count : *choices) {
      if (!count.is_number_integer() || count.get<std::int64_t>() < 1 ||
          count.get<std::int64_t>() > kMaxOptions)
        return std::nullopt;
      counts.push_back(count.get<std::int64_t>());
    }
  }
  // Only the validated counts are stored; any other field of sign is dropped.
  return nlohmann::json{{"choices", counts}}.dump();
}

std::optional<std::string> payField(const nlohmann::json& body) {
  auto found = body.find("pay");
  if (found == body.end() || found->is_null()) return std::string();
  if (!found->is_object()) return std::nullopt;
  // Invalid UTF-8 in strings is replaced rather than thrown, and the size is checked on the
  // serialised text.
  std::string text = found->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (text.size() > kPayLimit) return std::nullopt;
  return text;
}

std::optional<std::string> choiceFor(const nlohmann::json& choice, const std::string& sign) {
  // Parsing without exceptions: a link asking for no signature has sign "", which gives a
  // discarded value, not an object, so it returns nullopt.
  auto counts = nlohmann::json::parse(sign, nullptr, false);
  if (!counts.is_object() || !counts["choices"].is_array()) return std::nullopt;
  const auto& offered = counts["choices"];
  // A null choice is accepted only when there are no scopes; the empty list is also accepted then,
  // through the loop below.
  if (choice.is_null() && offered.empty()) return "[]";
  if (!choice.is_array() || choice.size() != offered.size()) return std::nullopt;
  for (std::size_t scope = 0; scope < choice.size(); ++scope) {
    if (!choice[scope].is_number_integer()) return std::nullopt;
    auto picked = choice[scope].get<std::int64_t>();
    // With offered [3,2], [2,1] passes, and [3,0] fails because index 3 is not below 3.
    if (picked < 0 || picked >= offered[scope].get<std::int64_t>()) return std::nullopt;
  }
  // The choice is stored as its re-serialised JSON, not as the raw text the client sent.
  return choice.dump();
}

// Any text that fails to parse, the empty text included, becomes null.
nlohmann::json storedJson(const std::string& text) {
  auto value = nlohmann::json::parse(text, nullptr, false);
  return value.is_discarded() ? nlohmann::json() : value;
}

}  // namespace qv::service
