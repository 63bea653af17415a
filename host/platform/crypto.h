#pragma once

#include <string>
#include <string_view>

// The cryptography updates rely on, from the system's own library (OpenSSL on
// Linux, BCrypt on Windows).
namespace qv::host::platform {

// The 32-byte SHA-256 digest of `bytes`.
std::string sha256(std::string_view bytes);

// Whether `signature` (r then s, 32 bytes each, big-endian) is a valid ECDSA
// signature over `digest` by the P-256 key (x, y: 32 bytes each, big-endian).
// Throws when the key is not a point of the curve.
bool verifyP256(std::string_view x, std::string_view y, std::string_view digest, std::string_view signature);

}  // namespace qv::host::platform
