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

namespace qv::host {
namespace {

namespace fs = std::filesystem;

using testing::readText;

// A content tree published by the publishing tool's code, served over
// loopback HTTP.
class CheckUpdateTest : public ::testing::Test {
 protected:
  testing::TempDir dir_;
  SigningKey key_ = SigningKey::create(dir_.path() / "key.pem");
  fs::path app_ = dir_.path() / "App";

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
  std::string errorOf(const testing::FileServer& server, std::int64_t current = 10075) const {
    try {
      checkUpdate(source(server), app_, current, 0);
    } catch (const std::runtime_error& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(CheckUpdateTest, InstallsANewerVersionAndReturnsItsText) {
  testing::FileServer server(published(10080));
  EXPECT_EQ(checkUpdate(source(server), app_, 10075, 0), "1.80");
  EXPECT_EQ(readText(app_ / "current"), "10080");
  EXPECT_EQ(readText(app_ / "10080" / "js" / "app.js"), "app");
  EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(CheckUpdateTest, TheSameVersionDownloadsNothing) {
  testing::FileServer server(published(10080));
  EXPECT_EQ(checkUpdate(source(server), app_, 10080, 10080), "");
  EXPECT_EQ(server.requests(), std::vector<std::string>{"/desktop/update.json"});
  EXPECT_FALSE(fs::exists(app_));
}

TEST_F(CheckUpdateTest, TheArchiveMustMatchTheSignedFingerprint) {
  auto files = published(10080);
  auto archive = std::ranges::find_if(files, [](const auto& f) { return f.first.ends_with(".zip"); });
  archive->second.back() ^= 1;
  testing::FileServer server(files);
  EXPECT_EQ(errorOf(server), "the download doesn't match the signed fingerprint");
  EXPECT_FALSE(fs::exists(app_));
}

TEST_F(CheckUpdateTest, AnUpperCaseFingerprintIsNotTheArchives) {
  auto files = published(10080);
  const auto envelope = nlohmann::json::parse(files["/desktop/update.json"]);
  nlohmann::json manifest = nlohmann::json::parse(b64u(envelope["M"].get<std::string>()));
  std::string upper = manifest["sha256"];
  std::ranges::transform(upper, upper.begin(), [](char c) { return static_cast<char>(std::toupper(c)); });
  manifest["sha256"] = upper;
  // Lower-case member names: the envelope's keys are matched regardless of case.
  std::string m = base64url(manifest.dump());
  files["/desktop/update.json"] = nlohmann::json{{"m", m}, {"s", base64url(key_.sign(m))}}.dump();
  testing::FileServer server(files);
  EXPECT_EQ(errorOf(server), "the download doesn't match the signed fingerprint");
  EXPECT_FALSE(fs::exists(app_));
}

TEST_F(CheckUpdateTest, TheEnvelopeIsReadUpTo64KiB) {
  auto files = published(10080);
  std::string envelope = files["/desktop/update.json"];
  envelope.insert(1, std::string(65536 - envelope.size(), ' '));
  files["/desktop/update.json"] = envelope;
  {
    testing::FileServer server(files);
    EXPECT_EQ(checkUpdate(source(server), app_, 10075, 0), "1.80");
  }
  files["/desktop/update.json"].insert(1, " ");
  testing::FileServer server(files);
  EXPECT_EQ(errorOf(server, 10080), "too large");
}

TEST_F(CheckUpdateTest, HttpErrorsAndRefusedAddresses) {
  testing::FileServer server({});
  EXPECT_EQ(errorOf(server), "404 Not Found");
  EXPECT_THROW(getLimited({std::chrono::seconds(5)}, "http://example.com/desktop/update.json", 10),
               std::runtime_error);
  EXPECT_EQ(checkUpdate({"", key_.publicX(), key_.publicY()}, app_, 10075, 0), "");
}

}  // namespace
}  // namespace qv::host
