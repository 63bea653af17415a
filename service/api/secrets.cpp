/*
 * Random and hashing helpers. randomBytes takes bytes from OpenSSL's RAND_bytes and throws if the
 * source fails. Account keys and trace ids are such bytes in base64url without padding, and
 * keyHash gives SHA-256 as lower-case hex.
 */
#include "api/secrets.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <stdexcept>

namespace qv::service {
namespace {

std::string randomBytes(int count) {
  std::string bytes(static_cast<size_t>(count), '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), count) != 1)
    throw std::runtime_error("the random source failed");
  return bytes;
}

}  // namespace

std::string base64url(std::string_view bytes) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string out;
  // (n*4+2)/3 is the exact unpadded length: 4 bytes give 18/3 = 6 characters, as "foob" gives
  // "Zm9vYg".
  out.reserve((bytes.size() * 4 + 2) / 3);
  size_t i = 0;
  auto at = [&](size_t k) { return static_cast<unsigned char>(bytes[k]); };
  for (; i + 3 <= bytes.size(); i += 3) {
    unsigned v = at(i) << 16 | at(i + 1) << 8 | at(i + 2);
    for (int shift : {18, 12, 6, 0}) out += kAlphabet[(v >> shift) & 63];
  }
  // A trailing single byte gives 2 characters and a trailing pair gives 3. For example, "f" (0x66)
  // splits into 011001 and 10 padded with zeros, which gives "Zg".
  if (bytes.size() - i == 1) {
    unsigned v = at(i) << 16;
    for (int shift : {18, 12}) out += kAlphabet[(v >> shift) & 63];
  } else if (bytes.size() - i == 2) {
    unsigned v = at(i) << 16 | at(i + 1) << 8;
    for (int shift : {18, 12, 6}) out += kAlphabet[(v >> shift) & 63];
  }
  return out;
}

std::string newAccountKey() {
  return base64url(randomBytes(32));
}

std::string randomTid() {
  return base64url(randomBytes(9));
}

// For SHA-256 `size` comes back as 32, so the result has 64 characters, each byte written high
// nibble first.
std::string keyHash(std::string_view key) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned size = 0;
  if (EVP_Digest(key.data(), key.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1)
    throw std::runtime_error("SHA-256 failed");
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(size * 2);
  for (unsigned i = 0; i < size; ++i) {
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 15];
  }
  return hex;
}

}  // namespace qv::service
