/*
 * Pins down the sealed-link format: the encoded size formula, which bodies get a compressed tag,
 * the unpadded URL-safe base64, the model fingerprint, and a stored vector that the browser's
 * sealing is also checked against.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "customer/share/share.h"
#include "foundation/json_text.h"

namespace qv::Share {
namespace {

Json read(const std::string& text) {
  return readJson(text).value.value();
}

// Each byte count plus 29 bytes of overhead is rounded up to whole 3-byte groups of 4 characters
// each. So 0 and 1 give 10 groups, which is 40; 2 gives 11, which is 44; and 1000 gives 343, which
// is 1372.
TEST(SealFormat, SealedSizeCountsTheTagIvAndGcmTag) {
  const struct {
    double bytes, chars;
  } cases[] = {{0, 40}, {1, 40}, {2, 44}, {1000, 1372}, {1400000, 1866708}};
  for (const auto& c : cases) EXPECT_EQ(sealedSize(c.bytes), c.chars) << c.bytes;
}

// Exactly 512 bytes is not over the threshold. A file gets the compressed tag only when both gzip
// and zip are set.
TEST(SealFormat, OnlyBodiesOver512BytesAreCompressed) {
  const struct {
    const char* what;
    double bytes;
    bool gzip, zip;
    int tag;
  } cases[] = {
      {"text", 512, true, false, 1}, {"text", 513, true, false, 2},  {"text", 513, false, false, 1},
      {"text", 0, true, false, 1},   {"file", 513, true, true, 4},   {"file", 513, true, false, 3},
      {"file", 512, true, true, 3},  {"file", 5000, false, true, 3},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sealTag(c.what, c.bytes, c.gzip, c.zip), c.tag) << c.what << " " << c.bytes << c.gzip << c.zip;
  }
}

TEST(SealFormat, Base64UrlHasNoPaddingAndRefusesOtherAlphabets) {
  EXPECT_EQ(b64e(""), "");
  EXPECT_EQ(b64e("\xfb\xff"), "-_8");
  EXPECT_EQ(b64e("Hi"), "SGk");
  EXPECT_EQ(b64d("-_8"), "\xfb\xff");
  EXPECT_EQ(b64d("SGk"), "Hi");
  // Rejected in turn for padding, the standard alphabet, a space, and a length that leaves one
  // character past a whole group.
  for (const char* bad : {"SGk=", "+/8", "S Gk", "SGkxS"}) EXPECT_TRUE(b64d(bad).is_null()) << bad;
}

TEST(SealFormat, ModelHashIsLengthAndDjb2OfTheBlocksText) {
  // The text [{"t":"h","text":"Hi"}] is 23 characters long, which is the number before the colon.
  EXPECT_EQ(modelHash(read(R"([{"t":"h","text":"Hi"}])")), "23:a7956737");
  // Length in UTF-16 units, as the browser counts the same text: "é" is one.
  const std::string accented = modelHash(read(R"([{"t":"h","text":"Hé"}])"));
  EXPECT_EQ(accented.substr(0, 3), "23:");
  EXPECT_NE(accented, "23:a7956737");
  // The emoji is two UTF-16 units, the same as "Hi", so the length stays 23.
  EXPECT_EQ(modelHash(read(R"([{"t":"h","text":"😀"}])")).substr(0, 3), "23:");
}

// The browser's sealing is checked against this same file.
TEST(SealFormat, TheVectorHasTheLayoutTheFormatDescribes) {
  // QV_SOURCE_DIR must be defined by the build for this path to resolve.
  std::ifstream in(std::string(QV_SOURCE_DIR) + "/app/customer/share/testdata/seal_vector.json");
  std::stringstream text;
  text << in.rdbuf();
  const Json v = read(text.str());
  const Json format = sealFormat();
  const std::string key = b64d(v["key"].get<std::string>()).get<std::string>();
  const std::string iv = b64d(v["iv"].get<std::string>()).get<std::string>();
  const std::string sealed = v["sealed"].get<std::string>();
  const std::string raw = b64d(sealed).get<std::string>();
  // The body is one tag byte followed by the text.
  const size_t body = 1 + v["text"].get<std::string>().size();
  EXPECT_EQ(key.size(), format["keyBytes"]);
  EXPECT_EQ(iv.size(), format["ivBytes"]);
  // The decoded bytes are the IV, then the body, then the GCM tag.
  EXPECT_EQ(raw.size(), iv.size() + body + format["tagBytes"].get<size_t>());
  EXPECT_EQ(raw.substr(0, iv.size()), iv);
  // The unpadded text can be shorter than the padded length that sealedSize counts, hence
  // less-or-equal.
  EXPECT_LE(static_cast<double>(sealed.size()), sealedSize(static_cast<double>(body - 1)));
  EXPECT_EQ(v["tag"], sealTag("text", static_cast<double>(body - 1), true, false));
}

}  // namespace
}  // namespace qv::Share
