/*
 * Checks a signed update manifest and turns it into a manifest value. The key coordinates and the
 * signature are decoded from base64url, and the 64-byte signature is checked against the SHA-256
 * of the text m itself; only then is m decoded and parsed as JSON. A key that can't be used and a
 * signature that can't be read get different messages. The parsed fields are then checked for
 * type, file name pattern, fingerprint length and size bounds.
 */
#include "update/verify_manifest.h"

#include <nlohmann/json.hpp>
#include <regex>
#include <stdexcept>

#include "platform/crypto.h"
#include "update/b64u.h"
#include "update/json_member.h"

namespace qv::host {

namespace {

constexpr std::int64_t kMaxArchive = 157286400;

// A missing or null member keeps the default; a value of another type makes get throw, which
// parseManifest turns into its wrong-type message.
template <class T>
void take(const nlohmann::json& object, std::string_view key, T& into) {
  if (const nlohmann::json* value = jsonMember(object, key)) {
    if (!value->is_null()) into = value->get<T>();
  }
}

manifest parseManifest(const std::string& json) {
  nlohmann::json object;
  try {
    object = nlohmann::json::parse(json);
  } catch (const nlohmann::json::exception&) {
    throw std::runtime_error("The update manifest is not valid JSON.");
  }
  if (!object.is_object()) throw std::runtime_error("The update manifest is not a JSON object.");
  manifest out;
  try {
    take(object, "t", out.t);
    take(object, "v", out.v);
    take(object, "file", out.file);
    take(object, "sha256", out.sha256);
    // n and size take only integers, and an unsigned value above INT64_MAX is refused so it can't
    // wrap; the empty messages are replaced by the catch below.
    for (auto [key, into] : {std::pair{"n", &out.n}, std::pair{"size", &out.size}}) {
      const nlohmann::json* value = jsonMember(object, key);
      if (!value || value->is_null()) continue;
      if (!value->is_number_integer()) throw std::runtime_error("");
      if (value->is_number_unsigned() && value->get<std::uint64_t>() > INT64_MAX)
        throw std::runtime_error("");
      *into = value->get<std::int64_t>();
    }
  } catch (const std::exception&) {
    throw std::runtime_error("The update manifest has a value of the wrong type.");
  }
  return out;
}

}  // namespace

manifest verifyManifest(const UpdateSource& source, std::string_view m, std::string_view s) {
  // The key is built in: a key that can't be used is this build's fault,
  // a signature that can't be read the update's.
  constexpr const char* kBadKey = "This host's update key can't be used.";
  std::string x, y, signature;
  try {
    x = b64u(source.keyX);
    y = b64u(source.keyY);
  } catch (const std::runtime_error&) {
    throw std::runtime_error(kBadKey);
  }
  try {
    signature = b64u(s);
  } catch (const std::runtime_error&) {
    throw std::runtime_error("The update's signature can't be read.");
  }
  if (signature.size() != 64) throw std::runtime_error("The update's signature can't be read.");
  bool valid = false;
  try {
    // The hash covers m's base64url text rather than the decoded JSON, so the signature binds the
    // exact bytes received.
    valid = platform::verifyP256(x, y, platform::sha256(m), signature);
  } catch (const std::runtime_error&) {
    throw std::runtime_error(kBadKey);
  }
  if (!valid) throw std::runtime_error("The update is not signed with this host's key.");
  // m is decoded and parsed only after the signature has been verified.
  manifest out = parseManifest(b64u(m));
  // For example "web-1.80-0123456789ab.zip" matches: one to three digits, a dot, one to four
  // digits, then twelve lowercase hex characters.
  static const std::regex kFile(R"(^web-\d{1,3}\.\d{1,4}-[a-f0-9]{12}\.zip$)");
  if (out.t != "desktop-update" || !std::regex_match(out.file, kFile) || out.sha256.size() != 64 ||
      out.size < 1 || out.size > kMaxArchive) {
    throw std::runtime_error("The signed manifest does not describe a desktop update.");
  }
  return out;
}

}  // namespace qv::host
