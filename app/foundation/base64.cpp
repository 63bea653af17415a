/*
 * Converts bytes to and from base64 text. Encoding writes the standard alphabet with padding, and
 * isBase64 accepts only that exact form. Decoding is looser: it also takes the URL alphabet's two
 * characters, missing padding and white space. Both readers share one decode table built at
 * compile time, in which every byte outside the alphabets maps to -1.
 */
#include "foundation/base64.h"

#include <array>

namespace qv {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Every slot starts at -1, so a byte outside both alphabets reads as invalid; '-' and '_' then
// share 62 and 63 with '+' and '/'.
constexpr std::array<signed char, 256> decodeTable() {
  std::array<signed char, 256> t{};
  for (auto& v : t) v = -1;
  for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<signed char>(i);
  t['-'] = 62;
  t['_'] = 63;
  return t;
}

}  // namespace

std::string base64Encode(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  const auto at = [&](size_t k) { return static_cast<unsigned char>(bytes[k]); };
  for (; i + 3 <= bytes.size(); i += 3) {
    const unsigned v = (at(i) << 16) | (at(i + 1) << 8) | at(i + 2);
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  if (i < bytes.size()) {
    const bool two = i + 1 < bytes.size();
    const unsigned v = (at(i) << 16) | (two ? at(i + 1) << 8 : 0);
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += two ? kAlphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

bool isBase64(std::string_view text) {
  static constexpr auto table = decodeTable();
  if (text.size() % 4 != 0) return false;
  size_t end = text.size();
  // At most two trailing '=' are set aside; a third one, or an '=' earlier in the text, then fails
  // the alphabet check below.
  for (int pad = 0; pad < 2 && end > 0 && text[end - 1] == '='; ++pad) --end;
  for (size_t i = 0; i < end; ++i) {
    const char ch = text[i];
    if (ch == '-' || ch == '_' || table[static_cast<unsigned char>(ch)] < 0) return false;
  }
  return true;
}

std::optional<std::string> base64Decode(std::string_view text) {
  static constexpr auto table = decodeTable();
  std::string out;
  out.reserve(text.size() / 4 * 3 + 3);
  unsigned acc = 0;
  int bits = 0;
  size_t padding = 0;
  for (const char ch : text) {
    if (ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t') continue;
    if (ch == '=') {
      ++padding;
      continue;
    }
    const int v = table[static_cast<unsigned char>(ch)];
    if (v < 0 || padding > 0) return std::nullopt;
    acc = (acc << 6) | static_cast<unsigned>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((acc >> bits) & 0xFF);
    }
  }
  // A lone character carries 6 bits, which is not a byte, so 6 or more leftover bits reject the
  // text: "Q" fails, while "QQ" gives one byte and leaves 4 spare bits.
  if (padding > 2 || bits >= 6) return std::nullopt;
  return out;
}

}  // namespace qv
