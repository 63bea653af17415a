#pragma once

#include <openssl/evp.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace qv::service {

// The service's Ed25519 key that signs a receipt for every signature it
// records, so a signed document can later be shown to carry the service's
// word on when and on what it was signed. Anyone checks a receipt with the
// public key the service serves.
class ReceiptKey {
 public:
  // Reads the PEM private key in `file`. With `makeWhenMissing`, a missing
  // file is made first (0600). Throws std::runtime_error with one sentence
  // when the file can't be read, is no Ed25519 key, or others may read it.
  static ReceiptKey load(const std::filesystem::path& file, bool makeWhenMissing);

  // The signature of `message`, base64url without padding.
  std::string sign(std::string_view message) const;
  // The public key, PEM ("-----BEGIN PUBLIC KEY-----").
  const std::string& publicPem() const { return publicPem_; }

 private:
  struct Free {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
  };
  explicit ReceiptKey(std::unique_ptr<EVP_PKEY, Free> key);

  std::shared_ptr<EVP_PKEY> key_;
  std::string publicPem_;
};

// What a receipt signs: the link id, the signing time (seconds), the
// document's hash and the choice (JSON text), one per line.
std::string receiptMessage(std::string_view id, std::int64_t at, std::string_view hash,
                           std::string_view choice);

}  // namespace qv::service
