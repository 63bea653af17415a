/*
 * Builds keys by putting a prefix for its kind before an address or account id, so equal values of
 * different kinds get different keys.
 */
#include "store/store.h"

namespace qv::service {

std::string addressBucket(const std::string& clientAddress) {
  return "address:" + clientAddress;
}

std::string accountBucket(const std::string& accountId) {
  return "account:" + accountId;
}

std::string linkBucket(const std::string& clientAddress) {
  return "link:" + clientAddress;
}

}  // namespace qv::service
