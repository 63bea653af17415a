#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/json.h"

// The home library drawn from a digest of each job: what its card, its
// search text and its filters read, taken once per version of the job, so
// a search keystroke over thousands of jobs never walks the records again.
namespace qv::Shell {

struct LibraryJob {
  std::string id, trade, updated, savedStatus, start, customer, address;
  // Lower-case search text of the job's own fields, less the status and the
  // trade's name (those depend on the day and on whether it is a scope).
  std::string text;
  std::string phone;
  bool unpaid = false, bid = false, sample = false;
};

LibraryJob libraryJob(const Json& job);

// The library over digests and the project list. `priceOf` gives a job's
// price for the drawn cards; without it cards carry no price.
using PriceOf = std::function<double(const LibraryJob&)>;
Json libraryView(const std::vector<const LibraryJob*>& jobs, const Json& projects, const Json& query,
                 const Json& env, const PriceOf& priceOf);

}  // namespace qv::Shell
