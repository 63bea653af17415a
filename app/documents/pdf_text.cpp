/*
 * Turns UTF-8 into what PDF text operators and strings need. encode maps each code point to one
 * byte of the fonts' single-byte encoding, with a few symbols spelled out instead. literal escapes
 * those bytes into a parenthesised string, and encodedWidth measures them with the per-byte font
 * tables. textString keeps ASCII as a literal and writes anything else as hex UTF-16BE with a
 * byte-order mark. upper and paragraphs work on the UTF-8 text itself.
 */
#include "documents/pdf_text.h"

#include <algorithm>

#include "documents/pdf_data.h"
#include "foundation/utf8.h"

namespace qv::pdf {
namespace {

// Symbols the fonts lack, spelled with characters they have.
const char* spelled(char32_t c) {
  // Checked before winAnsi, so these symbols become several ASCII bytes rather than one.
  switch (c) {
    case U'★': return "*";
    case U'☐': return "[ ]";
    case U'☒': return "[X]";
    case U'→': return "->";
    case U'←': return "<-";
    case U'≤': return "<=";
    case U'≥': return ">=";
    default: return nullptr;
  }
}

// Listed punctuation gets its code in the single-byte encoding. Other code points below 256 stay
// as the same byte, and anything else becomes '?'.
int winAnsi(char32_t c) {
  switch (c) {
    case U'•': return 0x95;
    case U'–': return 0x96;
    case U'—': return 0x97;
    case U'‘': return 0x91;
    case U'’': return 0x92;
    case U'“': return 0x93;
    case U'”': return 0x94;
    case U'…': return 0x85;
    case U'€': return 0x80;
    default: return c < 256 ? static_cast<int>(c) : '?';
  }
}

}  // namespace

// One byte per code point except spelled symbols. Widths must be measured on this output, not on
// the UTF-8.
std::string encode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const char32_t c = nextCodePoint(text, i);
    if (const char* s = spelled(c)) {
      out += s;
    } else {
      out += static_cast<char>(winAnsi(c));
    }
  }
  return out;
}

// Parentheses and backslash get a backslash. Bytes outside printable ASCII become three octal
// digits, so 0xE9 (233) becomes \351.
std::string literal(std::string_view encoded) {
  std::string out = "(";
  out.reserve(encoded.size() + 2);
  for (const char ch : encoded) {
    const auto b = static_cast<unsigned char>(ch);
    if (b == '(' || b == ')' || b == '\\') {
      out += '\\';
      out += ch;
    } else if (b < 32 || b > 126) {
      out += '\\';
      out += static_cast<char>('0' + (b >> 6));
      out += static_cast<char>('0' + ((b >> 3) & 7));
      out += static_cast<char>('0' + (b & 7));
    } else {
      out += ch;
    }
  }
  out += ')';
  return out;
}

// "é" gives <FEFF00E9>. Above U+FFFF a surrogate pair is written: U+1F600 gives D83D DE00.
std::string textString(std::string_view text) {
  const bool ascii =
      std::all_of(text.begin(), text.end(), [](char ch) { return static_cast<unsigned char>(ch) < 128; });
  if (ascii) return literal(text);
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "<FEFF";
  const auto unit = [&](char32_t u) {
    // Four hex digits per 16-bit unit, high nibble first.
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(u >> shift) & 0xF];
  };
  for (size_t i = 0; i < text.size();) {
    const char32_t c = nextCodePoint(text, i);
    if (c < 0x10000) {
      unit(c);
    } else {
      unit(0xD800 + ((c - 0x10000) >> 10));
      unit(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
  }
  out += '>';
  return out;
}

// Table widths are thousandths of the font size, and an entry of 0 counts as 500. Ten such bytes
// at size 10 measure 50.
double encodedWidth(std::string_view encoded, bool bold, double size) {
  const auto& table = bold ? PdfData::helveticaBold : PdfData::helvetica;
  double units = 0;
  for (const char ch : encoded) {
    const unsigned w = table[static_cast<unsigned char>(ch)];
    units += w == 0 ? 500 : w;
  }
  return units * size / 1000;
}

// ASCII and Latin-1 lower case shift down by 32, except ÷. ß becomes "SS"; µ and ÿ, whose capitals
// lie elsewhere, are mapped directly. Other code points pass unchanged.
std::string upper(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    char32_t c = nextCodePoint(text, i);
    if (c >= 'a' && c <= 'z') {
      c -= 32;
    } else if (c == U'ß') {
      out += "SS";
      // "SS" is already appended, so appendUtf8 is skipped.
      continue;
    } else if (c == U'µ') {
      c = U'Μ';
    } else if (c == U'ÿ') {
      c = U'Ÿ';
    } else if (c >= U'à' && c <= U'þ' && c != U'÷') {
      c -= 32;
    }
    appendUtf8(out, c);
  }
  return out;
}

// Splits at LF and drops a CR just before it. The result always has at least one piece, and a
// trailing newline adds an empty last one: "a\r\nb\n" gives "a", "b", "".
std::vector<std::string_view> paragraphs(std::string_view text) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (true) {
    const size_t nl = text.find('\n', start);
    if (nl == std::string_view::npos) {
      out.push_back(text.substr(start));
      return out;
    }
    const size_t end = nl > start && text[nl - 1] == '\r' ? nl - 1 : nl;
    out.push_back(text.substr(start, end - start));
    start = nl + 1;
  }
}

}  // namespace qv::pdf
