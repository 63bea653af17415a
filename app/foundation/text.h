#pragma once

#include <string>
#include <string_view>

// Small rules for bytes of text that several layers share.
namespace qv {

// A letter A to Z in lower case; every other byte, UTF-8 included, as it
// is, as the C library's tolower leaves them outside a locale.
constexpr char asciiLower(char c) noexcept {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
std::string asciiLower(std::string_view text);

// The value of a hexadecimal digit of either case, or -1.
constexpr int hexDigit(char c) noexcept {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace qv
