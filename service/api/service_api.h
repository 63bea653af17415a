#pragma once

#include <filesystem>
#include <string>

#include "api/exchange.h"
#include "api/rate_limits.h"
#include "api/receipt_key.h"
#include "store/store.h"

namespace qv::service {

// Every call the service answers, by method and path. Never throws: a
// failure inside a call (the store lost, the disk full) is a 500 with a tid.
class ServiceApi {
 public:
  // publicUrl: the service's address as customers reach it, without a
  // trailing "/".
  ServiceApi(Store& store, std::filesystem::path updates, RateLimits limits, const ReceiptKey& receipts,
             std::string publicUrl)
      : store_(store),
        updates_(std::move(updates)),
        limits_(limits),
        receipts_(receipts),
        publicUrl_(std::move(publicUrl)) {}

  Answer answer(const Request& request) const;

 private:
  Answer route(const Request& request) const;

  Store& store_;
  std::filesystem::path updates_;
  RateLimits limits_;
  const ReceiptKey& receipts_;
  std::string publicUrl_;
};

}  // namespace qv::service
