/*
 * Makes a company id from 16 bytes of getrandom, each byte picking one of 64 characters after a
 * leading "c".
 */
#include "store/company_id.h"

#include <sys/random.h>

#include <array>
#include <cstdint>

#include "store/store.h"

namespace qv::service {

std::string newCompanyId() {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::array<std::uint8_t, 16> bytes{};
  // A short read or a failure throws rather than using the zeroed bytes.
  if (getrandom(bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) {
    throw StoreError("The system gave no random bytes for a company id.");
  }
  std::string id = "c";
  // Masking with 63 keeps 6 bits of each byte: 16 × 6 = 96 bits.
  for (std::uint8_t byte : bytes) id += kAlphabet[byte & 63];
  return id;
}

}  // namespace qv::service
