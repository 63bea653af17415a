#pragma once

#include <filesystem>

#include "api/exchange.h"
#include "api/rate_limits.h"
#include "store/store.h"

namespace qv::service {

// Every call the service answers, by method and path. Never throws: a
// failure inside a call (the store lost, the disk full) is a 500 with a tid.
class ServiceApi {
 public:
  ServiceApi(Store& store, std::filesystem::path updates, RateLimits limits)
      : store_(store), updates_(std::move(updates)), limits_(limits) {}

  Answer answer(const Request& request) const;

 private:
  Answer route(const Request& request) const;

  Store& store_;
  std::filesystem::path updates_;
  RateLimits limits_;
};

}  // namespace qv::service
