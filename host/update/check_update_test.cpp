/*
 * Tests checkUpdate end to end. Each test publishes a small content tree with a fresh signing key
 * and serves the envelope and archive from a loopback FileServer under "/desktop/". Individual
 * files are then altered or removed to check what installs, what is downloaded, which sentence a
 * failure gives and which version it names.
 */
#include "update/check_update.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "publish/publish_update.h"
#include "publish/signing_key.h"
#include "test_support/file_server.h"
#include "test_support/temp_dir.h"
#include "update/b64u.h"
#include "update/get_limited.h"
#include "update/update_failure.h"

namespace qv::host {
namespace {

namespace fs = std::filesystem;

using testing::readText;

// The same sentence covers both a wrong size and a wrong fingerprint.
constexpr const char* kMismatch = "The downloaded archive doesn't match the signed size and fingerprint.";

// A content tree published by the publishing tool's code, served over
// loopback HTTP.
class CheckUpdateTest : public ::testing::Test {
 protected:
  testing::TempDir dir_;
  // A key made per test in the test's own folder, so no two tests share a signer.
  SigningKey key_ = SigningKey::create(dir_.path() / "key.pem");
  // The App folder is not created here; tests check that a refused update never creates it.
  fs::path app_ = dir_.path() / "App";

  // The published version text is always "1.80"; only its number n varies. Keys carry the
  // "/desktop/" prefix that FileServer::folder ends in.
  std::map<std::string, std::string> published(std::int64_t n) {
    dir_.write("content/index.html", "<html>new</html>");
    dir_.write("content/js/app.js", "app");
    const fs::path out = dir_.path() / "out";
    const std::string file = publishUpdate(dir_.path() / "content", "1.80", n, key_, out);
    return {{"/desktop/update.json", readText(out / "update.json")},
            {"/desktop/" + file, readText(out / file)}};
  }
  UpdateSource source(const testing::FileServer& server) const {
    return {server.folder(), key_.publicX(), key_.publicY()};
  }
  // A current version of 10075 is below the published 10080, so the check goes on to download. An
  // empty result means nothing threw.
  std::string errorOf(const testing::FileServer& server, std::int64_t current = 10075) const {
    try {
      checkUpdate(source(server), app_, current, 0);
    } catch (const std::runtime_error& e) {
      return e.what();
    }
    return "";
  }
  // The version a failure names; "" when it names none or nothing failed.
  std::string versionOf(const testing::FileServer& server) const {
    try {
      checkUpdate(source(server), app_, 10075, 0);
    } catch (const UpdateFailure& e) {
      return e.version();
    } catch (const std::runtime_error&) {
    }
    return "";
  }
};

TEST_F(CheckUpdateTest, InstallsANewerVersionAndReturnsItsText) {
  testing::FileServer server(published(10080));
  EXPECT_EQ(checkUpdate(source(server), app_, 10075, 0), "1.80");
  EXPECT_EQ(readText(app_ / "current"), "10080");
  EXPECT_EQ(readText(app_ / "10080" / "js" / "app.js"), "app");
  // One request for the envelope and one for the archive.
  EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(CheckUpdateTest, TheSameVersionDownloadsNothing) {
  testing::FileServer server(published(10080));
  // An equal version stops after the envelope: the archive is never requested and App is never
  // created.
  EXPECT_EQ(checkUpdate(source(server), app_, 10080, 10080), "");
  EXPECT_EQ(server.requests(), std::vector<std::string>{"/desktop/update.json"});
  EXPECT_FALSE(fs::exists(app_));
}

TEST_F(CheckUpdateTest, TheArchiveMustMatchTheSignedFingerprint) {
  auto files = published(10080);
  auto archive = std::ranges::find_if(files, [](const auto& f) { return f.first.ends_with(".zip"); });
  // Flipping a bit keeps the size, so only the fingerprint comparison can catch it.
  archive->second.back() ^= 1;
  testing::FileServer server(files);
  EXPECT_EQ(errorOf(server), kMismatch);
  EXPECT_FALSE(fs::exists(app_));
}

TEST_F(CheckUpdateTest, AnUpperCaseFingerprintIsNotTheArchives) {
  auto files = published(10080);
  const auto envelope = nlohmann::json::parse(files["/desktop/update.json"]);
  // The manifest is decoded, its fingerprint upper-cased and re-signed with the same key, so the
  // signature is valid and only the case differs.
  nlohmann::json manifest = nlohmann::json::parse(b64u(envelope["M"].get<std::string>()));
  std::string upper = manifest["sha256"];
  std::ranges::transform(upper, upper.begin(), [](char c) { return static_cast<char>(std::toupper(c)); });
  manifest["sha256"] = upper;
  // Lower-case member names: the envelope's keys are matched regardless of case.
  std::string m = base64url(manifest.dump());
  files["/desktop/update.json"] = nlohmann::json{{"m", m}, {"s", base64url(key_.sign(m))}}.dump();
  testing::FileServer server(files);
  EXPECT_EQ(errorOf(server), kMismatch);
  EXPECT_FALSE(fs::exists(app_));
}

TEST_F(CheckUpdateTest, TheEnvelopeIsReadUpTo64KiB) {
  auto files = published(10080);
  std::string envelope = files["/desktop/update.json"];
  // Spaces after the opening brace keep the JSON valid and bring it to exactly 65536 bytes, which
  // is still accepted.
  envelope.insert(1, std::string(65536 - envelope.size(), ' '));
  files["/desktop/update.json"] = envelope;
  {
    testing::FileServer server(files);
    EXPECT_EQ(checkUpdate(source(server), app_, 10075, 0), "1.80");
  }
  // One more byte makes 65537, which fails during the download. That happens before any version
  // comparison, so passing 10080 changes nothing about the error.
  files["/desktop/update.json"].insert(1, " ");
  testing::FileServer server(files);
  EXPECT_EQ(errorOf(server, 10080), "Couldn't download update.json: it is larger than 65536 bytes.");
}

TEST_F(CheckUpdateTest, HttpErrorsAndRefusedAddresses) {
  testing::FileServer server({});
  EXPECT_EQ(errorOf(server), "Couldn't download update.json: the server answered 404 Not Found.");
  // The test expects getLimited to throw for a plain HTTP address that is not the loopback
  // server's.
  EXPECT_THROW(getLimited({std::chrono::seconds(5)}, "http://example.com/desktop/update.json", 10),
               std::runtime_error);
  // An empty folder returns "" without any request.
  EXPECT_EQ(checkUpdate({"", key_.publicX(), key_.publicY()}, app_, 10075, 0), "");
}

// What the task's log gets: a failure before the signed manifest is read
// can't name a version; one after it does, and a failure of the file system
// reads as a sentence rather than the library's text of paths and calls.
TEST_F(CheckUpdateTest, FailuresNameTheVersionOnceTheManifestIsRead) {
  auto files = published(10080);
  const std::string zip =
      std::ranges::find_if(files, [](const auto& f) { return f.first.ends_with(".zip"); })->first;
  SigningKey other = SigningKey::create(dir_.path() / "other.pem");
  const auto envelope = nlohmann::json::parse(files["/desktop/update.json"]);
  // The genuine manifest is reused; only its signature comes from another key.
  const std::string m = envelope["M"].get<std::string>();
  struct Case {
    const char* what;
    std::map<std::string, std::string> files;
    std::string reason;
    std::string version;
  };
  auto foreign = files;
  foreign["/desktop/update.json"] = nlohmann::json{{"M", m}, {"S", base64url(other.sign(m))}}.dump();
  auto tampered = files;
  tampered[zip].back() ^= 1;
  auto missing = files;
  missing.erase(zip);
  const Case cases[] = {
      {"no envelope", {}, "Couldn't download update.json: the server answered 404 Not Found.", ""},
      {"signed by another key", foreign, "The update is not signed with this host's key.", ""},
      {"archive missing", missing,
       "Couldn't download " + zip.substr(9) + ": the server answered 404 Not Found.", "1.80"},
      {"archive changed", tampered, kMismatch, "1.80"},
  };
  for (const Case& c : cases) {
    // A fresh server per case, so each runs against its own file set.
    testing::FileServer server(c.files);
    EXPECT_EQ(errorOf(server), c.reason) << c.what;
    EXPECT_EQ(versionOf(server), c.version) << c.what;
  }

  // The App folder can't be made: a file stands in its place.
  dir_.write("App", "not a folder");
  testing::FileServer server(files);
  EXPECT_EQ(versionOf(server), "1.80");
  const std::string reason = errorOf(server);
  EXPECT_TRUE(reason.starts_with("The update couldn't be written to the data folder: ")) << reason;
  // The sentence must not contain the temporary folder's path.
  EXPECT_EQ(reason.find(dir_.path().string()), std::string::npos) << reason;
}

}  // namespace
}  // namespace qv::host
