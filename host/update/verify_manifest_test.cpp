/*
 * Tests verifyManifest against manifests signed by a key made fresh in a temporary directory for
 * each test, checking either the fields it returns or the exact error text it throws. The fixture
 * builds `source_` from that key's public coordinates. `signedEnvelope` base64url-encodes the
 * manifest's JSON and signs that encoded text. Each test then changes one thing (the text, the
 * key, the signature or one manifest field) and checks the result.
 */
#include "update/verify_manifest.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "publish/signing_key.h"
#include "test_support/temp_dir.h"
#include "update/b64u.h"

namespace qv::host {
namespace {

// Turns a refusal into its message so tests can compare error texts; an empty string means the
// manifest was accepted. Exceptions other than std::runtime_error are not caught here and fail the
// test.
std::string errorOf(const UpdateSource& source, std::string_view m, std::string_view s) {
  try {
    verifyManifest(source, m, s);
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

class VerifyManifestTest : public ::testing::Test {
 protected:
  testing::TempDir dir_;
  SigningKey key_ = SigningKey::create(dir_.path() / "key.pem");
  UpdateSource source_{"", key_.publicX(), key_.publicY()};

  static nlohmann::json good() {
    return {
        {"t", "desktop-update"},          {"n", 10080},  {"v", "1.80"}, {"file", "web-1.80-0123456789ab.zip"},
        {"sha256", std::string(64, 'a')}, {"size", 1000}};
  }
  // The signature covers the base64url text `m`, not the raw JSON, so verification needs the exact
  // encoded bytes that were signed.
  std::pair<std::string, std::string> signedEnvelope(const nlohmann::json& manifest) const {
    std::string m = base64url(manifest.dump());
    return {m, base64url(key_.sign(m))};
  }
};

TEST_F(VerifyManifestTest, AcceptsTheExactSignedText) {
  auto [m, s] = signedEnvelope(good());
  manifest out = verifyManifest(source_, m, s);
  EXPECT_EQ(out.n, 10080);
  EXPECT_EQ(out.v, "1.80");
  EXPECT_EQ(out.size, 1000);
  // Padding on the signature is dropped before decoding.
  EXPECT_EQ(verifyManifest(source_, m, s + "==").file, "web-1.80-0123456789ab.zip");
}

TEST_F(VerifyManifestTest, OnlyTheExactManifestTextIsSigned) {
  std::string json = good().dump();
  std::string m = base64url(json);
  while (m.size() % 4) m += '=';
  ASSERT_NE(m, base64url(json));
  // Signing the unpadded text does not cover the padded manifest, so the manifest is refused even
  // though both decode to the same JSON.
  EXPECT_EQ(errorOf(source_, m, base64url(key_.sign(base64url(json)))),
            "The update is not signed with this host's key.");
  // A signature over the raw JSON rather than over its encoding is refused.
  EXPECT_EQ(errorOf(source_, base64url(json), base64url(key_.sign(json))),
            "The update is not signed with this host's key.");
  SigningKey other = SigningKey::create(dir_.path() / "other.pem");
  // A correctly formed signature from a different key gets the same refusal as a mismatched text.
  EXPECT_EQ(errorOf(source_, base64url(json), base64url(other.sign(base64url(json)))),
            "The update is not signed with this host's key.");
}

TEST_F(VerifyManifestTest, BadKeysAndSignatures) {
  auto [m, s] = signedEnvelope(good());
  const std::string unreadable = "The update's signature can't be read.";
  EXPECT_EQ(errorOf(source_, m, s.substr(0, 84)), unreadable);  // 63 bytes
  std::string outsideAlphabet = s;
  outsideAlphabet[0] = '*';
  EXPECT_EQ(errorOf(source_, m, outsideAlphabet), unreadable);
  const std::string unusable = "This host's update key can't be used.";
  // A public coordinate too short to decode into a full coordinate makes the key itself unusable,
  // before the signature is looked at.
  EXPECT_EQ(errorOf({"", "AAAA", key_.publicY()}, m, s), unusable);
  EXPECT_EQ(errorOf({"", std::string(43, 'A'), std::string(43, 'A')}, m, s), unusable);
  EXPECT_EQ(errorOf({"", "*", key_.publicY()}, m, s), unusable);
}

TEST_F(VerifyManifestTest, RefusesWhatIsNotADesktopUpdate) {
  // Each case changes one field of an otherwise good manifest. The file name must keep lower-case
  // hex and no path or extra suffix, the hash needs 64 characters, and the size must lie between 1
  // and 157286400.
  const std::vector<std::pair<std::string, nlohmann::json>> cases = {
      {"t", "web-update"},
      {"file", "web-1.80-0123456789AB.zip"},
      {"file", "../web-1.80-0123456789ab.zip"},
      {"file", "web-1.80-0123456789ab.zip.exe"},
      {"sha256", std::string(63, 'a')},
      {"size", 0},
      {"size", 157286401},
  };
  for (const auto& [key, value] : cases) {
    nlohmann::json manifest = good();
    manifest[key] = value;
    auto [m, s] = signedEnvelope(manifest);
    EXPECT_EQ(errorOf(source_, m, s), "The signed manifest does not describe a desktop update.")
        << key << " " << value;
  }
  // The accepted edges: a size of exactly 157286400, and a hash in upper-case hex, unlike the
  // lower-case hex the file name requires.
  nlohmann::json edge = good();
  edge["size"] = 157286400;
  edge["sha256"] = std::string(64, 'A');
  auto [m, s] = signedEnvelope(edge);
  EXPECT_EQ(verifyManifest(source_, m, s).sha256, std::string(64, 'A'));
}

// Erasing "n" and setting "N" still yields n = 10090, so field names are matched without regard to
// case.
TEST_F(VerifyManifestTest, KeysAreMatchedRegardlessOfCase) {
  nlohmann::json manifest = good();
  manifest.erase("n");
  manifest["N"] = 10090;
  auto [m, s] = signedEnvelope(manifest);
  EXPECT_EQ(verifyManifest(source_, m, s).n, 10090);
}

TEST_F(VerifyManifestTest, SignedTextThatIsNotAManifest) {
  // Both texts carry a valid signature, but one is not JSON and the other gives "n" as a string.
  // The test only requires that some error is thrown.
  for (const std::string& json : {std::string("not json"), std::string(R"({"n":"10080"})")}) {
    std::string m = base64url(json);
    EXPECT_NE(errorOf(source_, m, base64url(key_.sign(m))), "") << json;
  }
}

}  // namespace
}  // namespace qv::host
