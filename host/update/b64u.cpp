/*
 * Converts between bytes and base64url text. The decoder turns each character into 6 bits and
 * emits a byte whenever 8 are collected. The encoder turns every 3 bytes into 4 characters and
 * writes a shorter tail without padding.
 */
#include "update/b64u.h"

#include <cstdint>
#include <stdexcept>

namespace qv::host {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Maps a character to its 6-bit value; '=', '+', '/' and everything else give -1.
int digit(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '-') return 62;
  if (c == '_') return 63;
  return -1;
}

}  // namespace

std::string b64u(std::string_view text) {
  while (!text.empty() && text.back() == '=') text.remove_suffix(1);
  // A remainder of one character carries only 6 bits, too few for a byte. "QQ" carries 12 bits,
  // giving one byte 0x41 and 4 discarded bits.
  if (text.size() % 4 == 1) throw std::runtime_error("The base64url text has an impossible length.");
  std::string out;
  out.reserve(text.size() * 3 / 4);
  std::uint32_t bits = 0;
  int count = 0;
  for (char c : text) {
    int d = digit(c);
    if (d < 0) throw std::runtime_error("The base64url text holds a character outside its alphabet.");
    // High bits shifted out of the 32-bit value were already emitted, so only the low count+8 bits
    // matter.
    bits = (bits << 6) | static_cast<std::uint32_t>(d);
    count += 6;
    if (count >= 8) {
      count -= 8;
      out.push_back(static_cast<char>((bits >> count) & 0xFF));
    }
  }
  return out;
}

std::string base64url(std::string_view bytes) {
  std::string out;
  size_t i = 0;
  // The "i + 2 <" form stops at the last full triple without unsigned underflow on short input.
  for (; i + 2 < bytes.size(); i += 3) {
    std::uint32_t v = static_cast<unsigned char>(bytes[i]) << 16 |
                      static_cast<unsigned char>(bytes[i + 1]) << 8 |
                      static_cast<unsigned char>(bytes[i + 2]);
    for (int shift = 18; shift >= 0; shift -= 6) out.push_back(kAlphabet[(v >> shift) & 63]);
  }
  // One leftover byte gives 2 characters and two give 3. For "A" (0x41), v is 0x410000, both 6-bit
  // groups are 16, and the result is "QQ", which b64u decodes back.
  if (i < bytes.size()) {
    std::uint32_t v = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out.push_back(kAlphabet[(v >> 18) & 63]);
    out.push_back(kAlphabet[(v >> 12) & 63]);
    if (i + 1 < bytes.size()) out.push_back(kAlphabet[(v >> 6) & 63]);
  }
  return out;
}

}  // namespace qv::host
