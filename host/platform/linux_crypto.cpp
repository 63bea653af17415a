// SHA-256 and ECDSA verification on Linux, through OpenSSL.
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>

#include <memory>
#include <stdexcept>

#include "platform/crypto.h"

namespace qv::host::platform {

namespace {

// A named deleter rather than a lambda's type: clang 14 gives each use of
// a lambda in an alias template a type of its own, so Owned<...> would not
// be one type (the fuzz build compiles the host with clang).
template <auto Free>
struct Freer {
  template <class T>
  void operator()(T* p) const {
    Free(p);
  }
};

// Owned<T, F> holds an OpenSSL object and frees it with F when it leaves scope, on the throw paths
// below as well.
template <class T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, Freer<Free>>;

// Lets OpenSSL calls read the text's bytes as unsigned, without a copy.
const unsigned char* bytes(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

// Builds an EC public key from raw coordinates through OpenSSL's parameter builder, then checks
// the result as a public key.
Owned<EVP_PKEY, EVP_PKEY_free> publicKey(std::string_view x, std::string_view y) {
  if (x.size() != 32 || y.size() != 32) throw std::runtime_error("The signing key is not a P-256 key.");
  // The 0x04 prefix marks an uncompressed point: 65 bytes in all, the prefix followed by x and y.
  std::string point = "\x04" + std::string(x) + std::string(y);
  Owned<OSSL_PARAM_BLD, OSSL_PARAM_BLD_free> build(OSSL_PARAM_BLD_new());
  OSSL_PARAM_BLD_push_utf8_string(build.get(), OSSL_PKEY_PARAM_GROUP_NAME, "prime256v1", 0);
  OSSL_PARAM_BLD_push_octet_string(build.get(), OSSL_PKEY_PARAM_PUB_KEY, point.data(), point.size());
  Owned<OSSL_PARAM, OSSL_PARAM_free> params(OSSL_PARAM_BLD_to_param(build.get()));
  Owned<EVP_PKEY_CTX, EVP_PKEY_CTX_free> ctx(EVP_PKEY_CTX_new_from_name(nullptr, "EC", nullptr));
  EVP_PKEY* key = nullptr;
  // Allocation failures and a refused import throw the same bad-key error.
  if (!params || !ctx || EVP_PKEY_fromdata_init(ctx.get()) != 1 ||
      EVP_PKEY_fromdata(ctx.get(), &key, EVP_PKEY_PUBLIC_KEY, params.get()) != 1) {
    throw std::runtime_error("The signing key is not a P-256 key.");
  }
  // The key is owned from here on, before the public check, so a failing check still frees it.
  Owned<EVP_PKEY, EVP_PKEY_free> owned(key);
  Owned<EVP_PKEY_CTX, EVP_PKEY_CTX_free> check(EVP_PKEY_CTX_new(key, nullptr));
  // The public check tests the point against the curve, giving the throw the header promises for a
  // key that is not a point of the curve.
  if (!check || EVP_PKEY_public_check(check.get()) != 1) {
    throw std::runtime_error("The signing key is not a P-256 key.");
  }
  return owned;
}

// Turns the fixed 64-byte r-then-s signature into the DER encoding that EVP_PKEY_verify takes; the
// caller has already checked the length.
std::string derSignature(std::string_view signature) {
  Owned<ECDSA_SIG, ECDSA_SIG_free> sig(ECDSA_SIG_new());
  BIGNUM* r = BN_bin2bn(bytes(signature), 32, nullptr);
  BIGNUM* s = BN_bin2bn(bytes(signature) + 32, 32, nullptr);
  // Once set0 succeeds the signature owns r and s, so they are freed by hand only when it was not
  // reached or failed.
  if (!sig || !r || !s || ECDSA_SIG_set0(sig.get(), r, s) != 1) {
    BN_free(r);
    BN_free(s);
    throw std::runtime_error("Out of memory.");
  }
  unsigned char* der = nullptr;
  int length = i2d_ECDSA_SIG(sig.get(), &der);
  // i2d allocates der; it is copied into the string and then released with OPENSSL_free.
  if (length <= 0) throw std::runtime_error("Out of memory.");
  std::string out(reinterpret_cast<char*>(der), static_cast<size_t>(length));
  OPENSSL_free(der);
  return out;
}

}  // namespace

std::string sha256(std::string_view data) {
  // EVP_Digest writes the 32 SHA-256 bytes straight into the string's buffer.
  std::string digest(32, '\0');
  unsigned int length = 0;
  if (EVP_Digest(data.data(), data.size(), reinterpret_cast<unsigned char*>(digest.data()), &length,
                 EVP_sha256(), nullptr) != 1) {
    throw std::runtime_error("SHA-256 failed.");
  }
  return digest;
}

bool verifyP256(std::string_view x, std::string_view y, std::string_view digest, std::string_view signature) {
  // A wrong-length signature is simply invalid, while a wrong key throws from publicKey.
  if (signature.size() != 64) return false;
  auto key = publicKey(x, y);
  const std::string der = derSignature(signature);
  Owned<EVP_PKEY_CTX, EVP_PKEY_CTX_free> ctx(EVP_PKEY_CTX_new(key.get(), nullptr));
  if (!ctx || EVP_PKEY_verify_init(ctx.get()) != 1) throw std::runtime_error("Out of memory.");
  // The digest is verified as given, without hashing it again; any result other than 1, errors
  // included, counts as invalid.
  return EVP_PKEY_verify(ctx.get(), bytes(der), der.size(), bytes(digest), digest.size()) == 1;
}

}  // namespace qv::host::platform
