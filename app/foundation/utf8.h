#pragma once

#include <string>
#include <string_view>

namespace qv {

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
