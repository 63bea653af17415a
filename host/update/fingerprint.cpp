/*
 * Hex-encodes the SHA-256 digest, high nibble first, in lower case: 32 bytes give 64 characters.
 */
#include "update/fingerprint.h"

#include "platform/crypto.h"

namespace qv::host {

std::string sha256Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char b : platform::sha256(bytes)) {
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 15]);
  }
  return out;
}

}  // namespace qv::host
