// SHA-256 and ECDSA verification on Windows, through BCrypt.
#include <windows.h>
// windows.h first: bcrypt.h needs its types.
#include <bcrypt.h>

#include <stdexcept>
#include <vector>

#include "platform/crypto.h"

namespace qv::host::platform {

namespace {

// Success and informational NTSTATUS codes are non-negative, while warnings and errors have the
// sign bit set.
bool ok(NTSTATUS status) {
  return status >= 0;
}

// Owns a BCrypt algorithm provider for one call and closes it when the scope ends, also when a
// later step throws.
class Algorithm {
 public:
  explicit Algorithm(LPCWSTR name) {
    if (!ok(BCryptOpenAlgorithmProvider(&handle_, name, nullptr, 0))) {
      throw std::runtime_error("The system's cryptography is unavailable.");
    }
  }
  ~Algorithm() { BCryptCloseAlgorithmProvider(handle_, 0); }
  Algorithm(const Algorithm&) = delete;
  Algorithm& operator=(const Algorithm&) = delete;
  BCRYPT_ALG_HANDLE get() const { return handle_; }

 private:
  BCRYPT_ALG_HANDLE handle_ = nullptr;
};

// BCrypt's buffer parameters are non-const, so const is cast away here.
PUCHAR bytes(std::string_view text) {
  return reinterpret_cast<PUCHAR>(const_cast<char*>(text.data()));
}

}  // namespace

std::string sha256(std::string_view data) {
  Algorithm algorithm(BCRYPT_SHA256_ALGORITHM);
  BCRYPT_HASH_HANDLE hash = nullptr;
  std::string digest(32, '\0');
  bool done = ok(BCryptCreateHash(algorithm.get(), &hash, nullptr, 0, nullptr, 0, 0));
  // BCryptHashData takes at most 4 GiB at a time.
  for (size_t at = 0; done && at < data.size(); at += 1u << 30) {
    // Feeds 1 GiB pieces, which keeps each size well inside a ULONG.
    std::string_view piece = data.substr(at, 1u << 30);
    done = ok(BCryptHashData(hash, bytes(piece), static_cast<ULONG>(piece.size()), 0));
  }
  // After any failure done stays false, so the hash is not finished, yet the handle is still
  // destroyed before the throw.
  done = done && ok(BCryptFinishHash(hash, bytes(digest), 32, 0));
  if (hash) BCryptDestroyHash(hash);
  if (!done) throw std::runtime_error("SHA-256 failed.");
  return digest;
}

bool verifyP256(std::string_view x, std::string_view y, std::string_view digest, std::string_view signature) {
  if (x.size() != 32 || y.size() != 32) throw std::runtime_error("The signing key is not a P-256 key.");
  // This check comes after the key size check, so a bad key throws before a bad signature returns
  // false.
  if (signature.size() != 64) return false;
  // The public key blob is the BCRYPT_ECCKEY_BLOB header followed by x and then y, 32 bytes each,
  // in the big-endian form given.
  std::vector<UCHAR> blob(sizeof(BCRYPT_ECCKEY_BLOB) + 64);
  auto* header = reinterpret_cast<BCRYPT_ECCKEY_BLOB*>(blob.data());
  header->dwMagic = BCRYPT_ECDSA_PUBLIC_P256_MAGIC;
  header->cbKey = 32;
  std::copy(x.begin(), x.end(), blob.begin() + sizeof(BCRYPT_ECCKEY_BLOB));
  std::copy(y.begin(), y.end(), blob.begin() + sizeof(BCRYPT_ECCKEY_BLOB) + 32);
  Algorithm algorithm(BCRYPT_ECDSA_P256_ALGORITHM);
  BCRYPT_KEY_HANDLE key = nullptr;
  if (!ok(BCryptImportKeyPair(algorithm.get(), nullptr, BCRYPT_ECCPUBLIC_BLOB, &key, blob.data(),
                              static_cast<ULONG>(blob.size()), 0))) {
    throw std::runtime_error("The signing key is not a P-256 key.");
  }
  // BCrypt takes the raw 64-byte r-then-s signature directly, with no DER step, and verifies the
  // digest as given.
  NTSTATUS status = BCryptVerifySignature(key, nullptr, bytes(digest), static_cast<ULONG>(digest.size()),
                                          bytes(signature), static_cast<ULONG>(signature.size()), 0);
  BCryptDestroyKey(key);
  // Any failure status, an invalid signature included, yields false.
  return ok(status);
}

}  // namespace qv::host::platform
