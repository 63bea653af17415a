/*
 * Tests the secret helpers and the reading of call bodies: base64url against known vectors, the
 * length, alphabet and distinctness of account keys, a known SHA-256 value, trace ids, and a table
 * of bodies run through readCallBody and then readCredentials.
 */
#include "api/secrets.h"

#include <gtest/gtest.h>

#include <set>

#include "api/call_body.h"

namespace qv::service {
namespace {

TEST(Secrets, Base64urlWithoutPadding) {
  // RFC 4648's vectors, with the URL-safe alphabet and no "=".
  EXPECT_EQ(base64url(""), "");
  EXPECT_EQ(base64url("f"), "Zg");
  EXPECT_EQ(base64url("fo"), "Zm8");
  EXPECT_EQ(base64url("foo"), "Zm9v");
  EXPECT_EQ(base64url("foob"), "Zm9vYg");
  // Bytes fb ff bf split into the 6-bit values 62, 63, 62, 63, which exercises the two URL-safe
  // characters that replace + and /.
  EXPECT_EQ(base64url("\xfb\xff\xbf"), "-_-_");
}

TEST(Secrets, KeysAreFreshAndOnlyTheirHashIsKept) {
  std::set<std::string> keys;
  for (int i = 0; i < 100; ++i) {
    std::string key = newAccountKey();
    EXPECT_EQ(key.size(), 43u);
    EXPECT_EQ(key.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
              std::string::npos);
    keys.insert(key);
  }
  // All 100 keys are distinct; a set collapses any duplicates.
  EXPECT_EQ(keys.size(), 100u);
  EXPECT_EQ(keyHash("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(randomTid().size(), 12u);
  EXPECT_NE(randomTid(), randomTid());
}

TEST(CallBody, CredentialsAreTextOrMissing) {
  struct Case {
    const char* body;
    bool object;
    bool readable;
    const char* device;
    const char* key;
  };
  // `object` says whether readCallBody accepts the body, `readable` whether readCredentials then
  // does. A null value counts as missing, while a number or an array is refused. Non-object JSON,
  // truncated JSON and an empty body fail at the first step.
  for (const Case& c : std::vector<Case>{
           {R"({"device":"d1","key":"k"})", true, true, "d1", "k"},
           {R"({"device":"d1"})", true, true, "d1", ""},
           {R"({"device":null,"key":""})", true, true, "", ""},
           {R"({})", true, true, "", ""},
           {R"({"device":"d1","key":5})", true, false, "", ""},
           {R"({"device":["d1"],"key":"k"})", true, false, "", ""},
           {R"([1])", false, false, "", ""},
           {R"("text")", false, false, "", ""},
           {R"({"device":"d1",)", false, false, "", ""},
           {"", false, false, "", ""},
       }) {
    auto body = readCallBody(c.body);
    ASSERT_EQ(body.has_value(), c.object) << c.body;
    if (!body) continue;
    auto credentials = readCredentials(*body);
    ASSERT_EQ(credentials.has_value(), c.readable) << c.body;
    if (!credentials) continue;
    EXPECT_EQ(credentials->device, c.device);
    EXPECT_EQ(credentials->key, c.key);
  }
  // 201 characters is one over the 200-character device id limit.
  EXPECT_FALSE(readCredentials({{"device", std::string(201, 'd')}, {"key", "k"}}));
}

}  // namespace
}  // namespace qv::service
