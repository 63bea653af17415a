/*
 * Fetches update.json from the source folder, with a limit of 64 KiB, and verifies its signed
 * manifest "M" against the signature "S". It stops when the manifest's number is not above the
 * current version. Otherwise it downloads the archive, limited to the signed size, checks the size
 * and lower-case SHA-256 against the manifest, and installs the archive. Failures up to and
 * including verification surface as plain exceptions; later ones are rethrown as UpdateFailure
 * carrying the manifest's version text.
 */
#include "update/check_update.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "update/fingerprint.h"
#include "update/get_limited.h"
#include "update/install.h"
#include "update/json_member.h"
#include "update/update_failure.h"
#include "update/verify_manifest.h"

namespace qv::host {

namespace {

constexpr std::uint64_t kMaxEnvelope = 65536;
// The envelope is small and gets 30 seconds; the archive gets 900.
constexpr HttpClient kEnvelopeClient{std::chrono::seconds(30)};
constexpr HttpClient kArchiveClient{std::chrono::seconds(900)};

// A missing or null member reads as empty text and is left for verifyManifest to judge; any other
// non-string value is refused here.
std::string textMember(const nlohmann::json& envelope, std::string_view key) {
  const nlohmann::json* value = jsonMember(envelope, key);
  if (!value || value->is_null()) return {};
  if (!value->is_string()) throw std::runtime_error("The update envelope has a value of the wrong type.");
  return value->get<std::string>();
}

}  // namespace

std::string checkUpdate(const UpdateSource& source, const std::filesystem::path& appFolder,
                        std::int64_t currentVersion, std::int64_t runningInstalled) {
  // With no folder configured, nothing is fetched and no update is reported.
  if (source.folder.empty()) return {};
  nlohmann::json envelope;
  try {
    envelope =
        nlohmann::json::parse(getLimited(kEnvelopeClient, source.folder + "update.json", kMaxEnvelope));
  } catch (const nlohmann::json::exception&) {
    // The parser's own message is replaced by one plain sentence.
    throw std::runtime_error("The update envelope is not valid JSON.");
  }
  if (!envelope.is_object()) throw std::runtime_error("The update envelope is not a JSON object.");
  const manifest m = verifyManifest(source, textMember(envelope, "M"), textMember(envelope, "S"));
  // Equal counts as not newer: a current version of 10080 and a manifest number of 10080 return ""
  // after fetching only update.json.
  if (m.n <= currentVersion) return {};

  // From here on the failure is about a version the log can name.
  try {
    // Limiting to the signed size makes a longer body fail inside getLimited; a shorter one passes
    // and is caught by the size comparison below.
    std::string archive =
        getLimited(kArchiveClient, source.folder + m.file, static_cast<std::uint64_t>(m.size));
    // sha256Hex is lower-case, so a manifest carrying the same fingerprint in upper case never
    // matches.
    if (archive.size() != static_cast<std::uint64_t>(m.size) || sha256Hex(archive) != m.sha256) {
      throw std::runtime_error("The downloaded archive doesn't match the signed size and fingerprint.");
    }
    install(appFolder, archive, m.n, runningInstalled);
  } catch (const std::filesystem::filesystem_error& e) {
    // Its own text names paths and calls; the system's reason is what helps.
    throw UpdateFailure(m.v,
                        "The update couldn't be written to the data folder: " + e.code().message() + ".");
  } catch (const std::exception& e) {
    // filesystem_error also derives from std::exception, so its clause must stay before this one
    // to keep its reworded message.
    throw UpdateFailure(m.v, e.what());
  }
  return m.v;
}

}  // namespace qv::host
