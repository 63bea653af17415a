#pragma once

#include <string>
#include <string_view>

namespace qv::service {

// A new account key: 32 random bytes from OpenSSL, base64url without padding
// (43 characters). Shown once; the service keeps only keyHash of it.
std::string newAccountKey();

// What the store keeps of a key: SHA-256 of its text, as 64 lower-case hex
// digits. A lookup by this hash reveals nothing about the key through its
// timing, since whoever sends a guess cannot steer its hash.
std::string keyHash(std::string_view key);

// A trace id for a failed request: 9 random bytes, 12 base64url characters,
// shown to the caller and written to the log line.
std::string randomTid();

// Bytes as base64url without "=" padding.
std::string base64url(std::string_view bytes);

}  // namespace qv::service
