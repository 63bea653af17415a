#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv::pdf {

// Text as the bytes the WinAnsi-encoded standard fonts print: a few symbols
// spelled out in plain characters, typographic marks moved to their WinAnsi
// codes, and one "?" for every character the fonts cannot show.
std::string encode(std::string_view text);

// Encoded bytes as a PDF literal string, parentheses included.
std::string literal(std::string_view encoded);

// Text for the document's properties (title, author): a literal string
// while it is plain ASCII, otherwise UTF-16BE with a byte-order mark, which
// every viewer reads; the fonts' encoding would garble such characters there.
std::string textString(std::string_view text);

// Width in points of encoded bytes.
double encodedWidth(std::string_view encoded, bool bold, double size);

// Upper case as a browser's toUpperCase gives it for the characters the
// fonts can show.
std::string upper(std::string_view text);

// Text split at line breaks; CR LF is one break.
std::vector<std::string_view> paragraphs(std::string_view text);

}  // namespace qv::pdf
