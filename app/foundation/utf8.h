#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qv {

// The length of the well-formed UTF-8 sequence that starts at p (a lead
// byte 0x80 or above), or 0: overlong forms, surrogates and values past
// U+10FFFF are refused, as a browser's decoder would not produce them.
inline size_t utf8Length(const unsigned char* p, const unsigned char* end) noexcept {
  const auto cont = [&](size_t i, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
    return p + i < end && p[i] >= lo && p[i] <= hi;
  };
  const unsigned char c = p[0];
  if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
  if (c == 0xE0) return cont(1, 0xA0) && cont(2) ? 3 : 0;
  if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) return cont(1) && cont(2) ? 3 : 0;
  if (c == 0xED) return cont(1, 0x80, 0x9F) && cont(2) ? 3 : 0;
  if (c == 0xF0) return cont(1, 0x90) && cont(2) && cont(3) ? 4 : 0;
  if (c >= 0xF1 && c <= 0xF3) return cont(1) && cont(2) && cont(3) ? 4 : 0;
  if (c == 0xF4) return cont(1, 0x80, 0x8F) && cont(2) && cont(3) ? 4 : 0;
  return 0;
}

// The next code point of UTF-8 text at i, advancing i; a malformed byte
// reads as U+FFFD, as a browser's decoder reads it.
char32_t nextCodePoint(std::string_view s, size_t& i);

// Appends code point c as UTF-8.
void appendUtf8(std::string& out, char32_t c);

// White space as JavaScript's trim() and \s see it.
bool isJsWhitespace(char32_t c);

// Text with JavaScript's white space removed from both ends.
std::string_view trimJs(std::string_view s);

}  // namespace qv
