/*
 * Loads or creates the service's Ed25519 private key file and signs receipt text with it. load
 * stats the file, has makeKey create it when that is allowed, refuses it if any group or other
 * permission bit is set, then reads the PEM and checks the key type. The constructor writes the
 * public half to PEM once and caches it. receiptMessage builds the newline-joined text that a
 * receipt signs.
 */
#include "api/receipt_key.h"

#include <fcntl.h>
#include <openssl/bio.h>
#include <openssl/pem.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>

#include "api/secrets.h"

namespace qv::service {
namespace fs = std::filesystem;

namespace {

using Key = std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)>;

// Written beside the final name and linked into place, so a second process
// starting at the same moment finds either no key or a whole one.
void makeKey(const fs::path& file) {
  EVP_PKEY* made = nullptr;
  std::unique_ptr<EVP_PKEY_CTX, void (*)(EVP_PKEY_CTX*)> context(
      EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr), EVP_PKEY_CTX_free);
  if (!context || EVP_PKEY_keygen_init(context.get()) != 1 || EVP_PKEY_keygen(context.get(), &made) != 1)
    throw std::runtime_error("A receipt key could not be made.");
  Key key(made, EVP_PKEY_free);
  fs::path part = file;
  // The process id in the temporary name keeps two processes from writing into the same temporary
  // file.
  part += ".part-" + std::to_string(::getpid());
  // Mode 0600 from creation means the key is never readable by others while it is written. O_TRUNC
  // clears a leftover file from an earlier process with the same id.
  int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) throw std::runtime_error("The receipt key " + file.string() + " could not be written.");
  std::FILE* out = ::fdopen(fd, "w");
  bool written = out && PEM_write_PrivateKey(out, key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
  // fclose also closes `fd`; if fdopen failed, the descriptor is closed directly. The key counts
  // as written only if both the PEM write and the close succeeded.
  written = (out ? std::fclose(out) == 0 : (::close(fd), false)) && written;
  // link refuses to replace an existing file, so if another process placed its key first (EEXIST)
  // that key is kept and this one is dropped. The temporary name is unlinked in every case.
  bool placed = written && (::link(part.c_str(), file.c_str()) == 0 || errno == EEXIST);
  ::unlink(part.c_str());
  if (!placed) throw std::runtime_error("The receipt key " + file.string() + " could not be written.");
}

}  // namespace

ReceiptKey ReceiptKey::load(const fs::path& file, bool makeWhenMissing) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) {
    if (!makeWhenMissing) throw std::runtime_error("The receipt key " + file.string() + " doesn't exist.");
    makeKey(file);
    // Stats again after making the key, so the permission check below sees the file that is
    // actually in place.
    if (::stat(file.c_str(), &info) != 0)
      throw std::runtime_error("The receipt key " + file.string() + " could not be read.");
  }
  // Any group or other permission bit refuses the key, even read-only access.
  if ((info.st_mode & 077) != 0)
    throw std::runtime_error("The receipt key " + file.string() +
                             " may be read by others; make it its owner's alone (chmod 600).");
  std::FILE* in = std::fopen(file.c_str(), "r");
  if (!in) throw std::runtime_error("The receipt key " + file.string() + " could not be read.");
  EVP_PKEY* read = PEM_read_PrivateKey(in, nullptr, nullptr, nullptr);
  std::fclose(in);
  std::unique_ptr<EVP_PKEY, Free> key(read);
  if (!key || EVP_PKEY_id(key.get()) != EVP_PKEY_ED25519)
    throw std::runtime_error("The receipt key " + file.string() + " is not an Ed25519 private key in PEM.");
  return ReceiptKey(std::move(key));
}

// `key_` is a shared_ptr with the same deleter, so copies of a ReceiptKey share one EVP_PKEY.
ReceiptKey::ReceiptKey(std::unique_ptr<EVP_PKEY, Free> key) : key_(key.release(), Free{}) {
  std::unique_ptr<BIO, void (*)(BIO*)> bio(BIO_new(BIO_s_mem()), BIO_free_all);
  if (!bio || PEM_write_bio_PUBKEY(bio.get(), key_.get()) != 1)
    throw std::runtime_error("The receipt key's public half could not be written.");
  char* data = nullptr;
  // The memory BIO's data is not NUL-terminated, so the copy uses the returned length.
  long size = BIO_get_mem_data(bio.get(), &data);
  publicPem_.assign(data, static_cast<std::size_t>(size));
}

std::string ReceiptKey::sign(std::string_view message) const {
  std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  // Ed25519 signatures are 64 bytes. Ed25519 takes no separate digest, hence the null digest and
  // the one-shot EVP_DigestSign.
  unsigned char signature[64];
  std::size_t size = sizeof signature;
  if (!context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key_.get()) != 1 ||
      EVP_DigestSign(context.get(), signature, &size, reinterpret_cast<const unsigned char*>(message.data()),
                     message.size()) != 1)
    throw std::runtime_error("The receipt could not be signed.");
  return base64url(std::string_view(reinterpret_cast<const char*>(signature), size));
}

// For example, id "abc" and time 42 give the text "abc", "42", the hash and the choice on four
// lines. There is no newline after the choice.
std::string receiptMessage(std::string_view id, std::int64_t at, std::string_view hash,
                           std::string_view choice) {
  std::string message(id);
  message += '\n';
  message += std::to_string(at);
  message += '\n';
  message += hash;
  message += '\n';
  message += choice;
  return message;
}

}  // namespace qv::service
