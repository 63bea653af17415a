/*
 * Keeps an OpenSSL P-256 key inside SigningKey's private Key struct, so the header needs no
 * OpenSSL types. create generates a key and writes it as PEM into a file it creates new with
 * owner-only permissions. load reads a PEM private key and accepts only an EC key on the
 * prime256v1 group. publicX and publicY export the public point. sign converts OpenSSL's DER
 * signature into a fixed 64 bytes.
 */
#include "publish/signing_key.h"

#include <fcntl.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

#include "platform/crypto.h"
#include "update/b64u.h"

namespace qv::host {

// Owns the OpenSSL key and frees it when the SigningKey that holds it is destroyed.
struct SigningKey::Key {
  EVP_PKEY* pkey = nullptr;
  ~Key() { EVP_PKEY_free(pkey); }
};

namespace {

// Reads one coordinate of the public point as a BIGNUM and pads it to 32 big-endian bytes.
// BN_bn2binpad returns -1 when the number needs more than 32 bytes, and that is reported as a key
// that is not P-256.
std::string coordinate(EVP_PKEY* pkey, const char* name) {
  BIGNUM* value = nullptr;
  if (EVP_PKEY_get_bn_param(pkey, name, &value) != 1) throw std::runtime_error("The key has no public half.");
  std::string bytes(32, '\0');
  int ok = BN_bn2binpad(value, reinterpret_cast<unsigned char*>(bytes.data()), 32);
  BN_free(value);
  if (ok != 32) throw std::runtime_error("The key is not a P-256 key.");
  return base64url(bytes);
}

}  // namespace

SigningKey::SigningKey(std::unique_ptr<Key> key) : key_(std::move(key)) {}
SigningKey::~SigningKey() = default;
SigningKey::SigningKey(SigningKey&&) noexcept = default;
SigningKey& SigningKey::operator=(SigningKey&&) noexcept = default;

SigningKey SigningKey::create(const std::filesystem::path& file) {
  auto key = std::make_unique<Key>();
  key->pkey = EVP_EC_gen("P-256");
  if (!key->pkey) throw std::runtime_error("A new key couldn't be made.");
  // O_CREAT with O_EXCL fails when the file exists, so an existing key file is never overwritten.
  // Mode 0600 allows reading and writing by the owner only, reduced further by the umask.
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  if (fd < 0) throw std::runtime_error("The key file couldn't be created (it may exist already).");
  // When fdopen fails the descriptor is still open and is closed here; once fdopen succeeds,
  // fclose closes it.
  FILE* out = fdopen(fd, "w");
  if (!out) {
    ::close(fd);
    throw std::runtime_error("The key file couldn't be written.");
  }
  // Null cipher and passphrase arguments write the key without a passphrase.
  bool written = PEM_write_PrivateKey(out, key->pkey, nullptr, nullptr, 0, nullptr, nullptr) == 1;
  // fclose is checked as well, so a write that fails while flushing is also reported.
  if (std::fclose(out) != 0 || !written) throw std::runtime_error("The key file couldn't be written.");
  return SigningKey(std::move(key));
}

SigningKey SigningKey::load(const std::filesystem::path& file) {
  FILE* in = std::fopen(file.c_str(), "r");
  if (!in) throw std::runtime_error("The key file couldn't be opened.");
  auto key = std::make_unique<Key>();
  key->pkey = PEM_read_PrivateKey(in, nullptr, nullptr, nullptr);
  std::fclose(in);
  // A PEM key of any other type gets the same error as a file that held no key.
  if (!key->pkey || !EVP_PKEY_is_a(key->pkey, "EC"))
    throw std::runtime_error("The key file holds no EC key.");
  // prime256v1 is OpenSSL's group name for P-256; a key on any other curve is refused.
  char group[32] = {};
  if (EVP_PKEY_get_utf8_string_param(key->pkey, OSSL_PKEY_PARAM_GROUP_NAME, group, sizeof group, nullptr) !=
          1 ||
      std::string_view(group) != "prime256v1") {
    throw std::runtime_error("The key file holds no P-256 key.");
  }
  return SigningKey(std::move(key));
}

std::string SigningKey::publicX() const {
  return coordinate(key_->pkey, OSSL_PKEY_PARAM_EC_PUB_X);
}

std::string SigningKey::publicY() const {
  return coordinate(key_->pkey, OSSL_PKEY_PARAM_EC_PUB_Y);
}

std::string SigningKey::sign(std::string_view text) const {
  // The text is hashed here and the digest itself is signed.
  const std::string digest = platform::sha256(text);
  EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(key_->pkey, nullptr);
  size_t length = 0;
  // The first EVP_PKEY_sign call, with no output buffer, gives only the maximum length. The second
  // call writes the DER signature and sets its real length, which can be shorter, so der is
  // resized again.
  std::string der;
  bool ok = ctx && EVP_PKEY_sign_init(ctx) == 1 &&
            EVP_PKEY_sign(ctx, nullptr, &length, reinterpret_cast<const unsigned char*>(digest.data()),
                          digest.size()) == 1;
  if (ok) {
    der.resize(length);
    ok = EVP_PKEY_sign(ctx, reinterpret_cast<unsigned char*>(der.data()), &length,
                       reinterpret_cast<const unsigned char*>(digest.data()), digest.size()) == 1;
    der.resize(length);
  }
  EVP_PKEY_CTX_free(ctx);
  if (!ok) throw std::runtime_error("Signing failed.");
  // The DER form is decoded to r and s, and each is left-padded to 32 bytes, so a 31-byte r gains
  // a leading zero and the result is always 64 bytes.
  const unsigned char* at = reinterpret_cast<const unsigned char*>(der.data());
  ECDSA_SIG* sig = d2i_ECDSA_SIG(nullptr, &at, static_cast<long>(der.size()));
  if (!sig) throw std::runtime_error("Signing failed.");
  std::string out(64, '\0');
  BN_bn2binpad(ECDSA_SIG_get0_r(sig), reinterpret_cast<unsigned char*>(out.data()), 32);
  BN_bn2binpad(ECDSA_SIG_get0_s(sig), reinterpret_cast<unsigned char*>(out.data()) + 32, 32);
  ECDSA_SIG_free(sig);
  return out;
}

}  // namespace qv::host
