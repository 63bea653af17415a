#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace qv::host {

// A P-256 private key for signing updates, kept in a PEM file that only its
// owner may read. The private half never leaves this object except into
// that file.
class SigningKey {
 public:
  // A new key, written to `file`; refuses to overwrite an existing file.
  static SigningKey create(const std::filesystem::path& file);
  static SigningKey load(const std::filesystem::path& file);
  ~SigningKey();
  SigningKey(SigningKey&&) noexcept;
  SigningKey& operator=(SigningKey&&) noexcept;

  // The public key's coordinates as the host's build settings take them:
  // 43-character base64url texts of the 32-byte big-endian x and y.
  std::string publicX() const;
  std::string publicY() const;

  // The ECDSA signature over SHA-256 of `text`: r then s, 32 bytes each.
  std::string sign(std::string_view text) const;

 private:
  struct Key;
  explicit SigningKey(std::unique_ptr<Key> key);
  std::unique_ptr<Key> key_;
};

}  // namespace qv::host
