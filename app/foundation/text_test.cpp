#include "foundation/text.h"

#include <gtest/gtest.h>

#include <string>

namespace qv {
namespace {

TEST(Text, LowerCaseTouchesOnlyAsciiLetters) {
  EXPECT_EQ(asciiLower("Paint @ THE Den [Z]"), "paint @ the den [z]");
  // The bytes of "É" and "Ж" are left alone, as the C library's tolower leaves them.
  EXPECT_EQ(asciiLower("\xC3\x89 \xD0\x96 AZ"), "\xC3\x89 \xD0\x96 az");
  EXPECT_EQ(asciiLower(""), "");
}

TEST(Text, HexDigitsOfEitherCase) {
  const struct {
    char c;
    int value;
  } cases[] = {{'0', 0},  {'9', 9},  {'a', 10}, {'f', 15}, {'A', 10}, {'F', 15},
               {'g', -1}, {'G', -1}, {'/', -1}, {':', -1}, {'@', -1}, {'`', -1}};
  for (const auto& c : cases) EXPECT_EQ(hexDigit(c.c), c.value) << c.c;
}

}  // namespace
}  // namespace qv
