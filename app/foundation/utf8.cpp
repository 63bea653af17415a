/*
 * Decodes UTF-8 a code point at a time, encodes one back, and trims JavaScript white space. trimJs
 * walks the text with nextCodePoint, so a malformed byte reads as U+FFFD and is never taken for
 * space.
 */
#include "foundation/utf8.h"

namespace qv {

// The caller keeps i below s.size(), since the first byte is read unchecked; an ASCII byte is its
// own code point.
char32_t nextCodePoint(std::string_view s, size_t& i) {
  const auto* const p = reinterpret_cast<const unsigned char*>(s.data()) + i;
  const unsigned c = *p;
  if (c < 0x80) {
    ++i;
    return c;
  }
  const size_t length = utf8Length(p, reinterpret_cast<const unsigned char*>(s.data()) + s.size());
  if (length == 0) {
    ++i;
    return 0xFFFD;
  }
  // The lead byte's payload bits: 5, 4 or 3 as the sequence is 2, 3 or 4 long.
  char32_t cp = c & (0x7Fu >> length);
  // Each continuation byte adds its low six bits: for E2 82 AC, 0x2 becomes 0x82, then 0x20AC.
  for (size_t k = 1; k < length; ++k) cp = (cp << 6) | (p[k] & 0x3F);
  i += length;
  return cp;
}

bool isJsWhitespace(char32_t c) {
  switch (c) {
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x20:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
    case 0xFEFF: return true;
    default: return c >= 0x2000 && c <= 0x200A;
  }
}

std::string_view trimJs(std::string_view s) {
  size_t begin = 0;
  while (begin < s.size()) {
    size_t next = begin;
    if (!isJsWhitespace(nextCodePoint(s, next))) break;
    begin = next;
  }
  size_t end = begin;
  size_t i = begin;
  // end moves to just past each code point that is not space, so trailing space stays outside the
  // cut.
  while (i < s.size()) {
    const bool space = isJsWhitespace(nextCodePoint(s, i));
    if (!space) end = i;
  }
  return s.substr(begin, end - begin);
}

void appendUtf8(std::string& out, char32_t c) {
  // The branch is chosen by how many bits c needs; 0x20AC takes the three-byte branch and writes
  // E2 82 AC.
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace qv
