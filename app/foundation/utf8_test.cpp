#include "foundation/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

std::vector<char32_t> codePoints(std::string_view text) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < text.size();) out.push_back(nextCodePoint(text, i));
  return out;
}

// What is not UTF-8 reads as U+FFFD a byte at a time.
TEST(Utf8, MalformedBytesReadAsReplacementOneByteAtATime) {
  const struct {
    const char* bytes;
    std::vector<char32_t> read;
  } cases[] = {
      {"a\xE2\x82\xAC", {'a', 0x20AC}},
      {"\xF0\x9F\x98\x80", {0x1F600}},
      {"\xEF\xBF\xBD", {0xFFFD}},
      {"\xC2\x80\xDF\xBF", {0x80, 0x7FF}},
      {"\xEF\xBF\xBF\xF4\x8F\xBF\xBF", {0xFFFF, 0x10FFFF}},
      {"\xC0\xAF", {0xFFFD, 0xFFFD}},                          // overlong "/"
      {"\xE0\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD}},              // overlong NUL
      {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},              // a surrogate
      {"\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},  // past U+10FFFF
      {"\xE2\x82", {0xFFFD, 0xFFFD}},                          // cut short
      {"\xE2\x82\x62", {0xFFFD, 0xFFFD, 'b'}},
      {"\x80\x62\xFF", {0xFFFD, 'b', 0xFFFD}},
  };
  for (const auto& c : cases) EXPECT_EQ(codePoints(c.bytes), c.read) << c.bytes;
}

}  // namespace
}  // namespace qv
