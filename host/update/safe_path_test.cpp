/*
 * Tests safePath on names that escape or are malformed and on names that must pass, then tests
 * b64u decoding and base64url encoding, including round trips.
 */
#include "update/safe_path.h"

#include <gtest/gtest.h>

#include "update/b64u.h"

namespace qv::host {
namespace {

TEST(SafePath, RefusesNamesThatLeaveTheFolder) {
  for (const char* name :
       {"a/../b", "C:x", "/x", "a//b", "", "..", "./a", "a/.", "\\x", "a\\..\\b", "//", "/"}) {
    EXPECT_FALSE(safePath(name)) << name;
  }
}

TEST(SafePath, AcceptsRelativeNamesFoldersAndBackslashes) {
  // "a..b" and ".well-known" pass because only whole pieces equal to "." or ".." are refused.
  for (const char* name : {"index.html", "docs/", "js\\app", "a/b/c.js", "a..b", ".well-known/x"}) {
    EXPECT_TRUE(safePath(name)) << name;
  }
}

TEST(B64u, DecodesWithOrWithoutPaddingAndRefusesOtherText) {
  EXPECT_EQ(b64u("aGk"), "hi");
  EXPECT_EQ(b64u("aGk="), "hi");
  EXPECT_EQ(b64u("aGk=="), "hi");
  EXPECT_EQ(b64u("-_8"), std::string("\xfb\xff", 2));
  EXPECT_EQ(b64u(""), "");
  // One lone character can't form a byte, "+" and "/" belong to plain base64 rather than
  // base64url, padding may not sit mid-text, and blanks are refused.
  for (const char* bad : {"a", "aGk+", "aG/k", "a=Gk", "aG k"})
    EXPECT_THROW(b64u(bad), std::runtime_error) << bad;
}

TEST(B64u, EncodesWithoutPaddingAndReadsBack) {
  const struct {
    std::string bytes;
    const char* text;
  } cases[] = {{"", ""},        {"h", "aA"},         {"hi", "aGk"},
               {"hi!", "aGkh"}, {"\xfb\xff", "-_8"}, {std::string("\0\xff\x10\x80", 4), "AP8QgA"}};
  for (const auto& c : cases) {
    EXPECT_EQ(base64url(c.bytes), c.text) << c.text;
    EXPECT_EQ(b64u(base64url(c.bytes)), c.bytes) << c.text;
  }
}

}  // namespace
}  // namespace qv::host
