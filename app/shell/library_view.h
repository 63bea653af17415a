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
  std::string phone, phoneDigits;
  bool unpaid = false, bid = false, sample = false;
  // The unpaid invoices, read again each day for the ones overdue.
  std::vector<Json> unpaidInvoices;
};

LibraryJob libraryJob(const Json& job);

// One entry of the library: a project with its scopes, or a job on its own,
// pointing into the digests and the project list it was made from. Its
// search text is kept in pieces, each already in lower case.
struct LibraryItem {
  const Json* project = nullptr;
  std::vector<const LibraryJob*> scopes;
  int missing = 0;
  std::string updated, status;
  std::vector<std::string> own;
  std::vector<const std::string*> texts;
  std::vector<std::string> phoneDigits;
  bool unpaid = false, bid = false;
};

// The items on a given day, newest change first; they change only with the
// lists or the day, so a search keystroke reuses them.
std::vector<LibraryItem> libraryItems(const std::vector<const LibraryJob*>& jobs, const Json& projects,
                                      const std::string& today);
std::string todayOf(const Json& env);

// What a drawn card shows of a job's money: its price, and on a job billed
// already the job account's balance.
struct CardMoney {
  double price = 0;
  bool billed = false;
  double balance = 0;
};

// The library over the items for a query. `priceOf` gives a job's money for
// the drawn cards; without it cards carry no price or balance.
using PriceOf = std::function<CardMoney(const LibraryJob&)>;
Json libraryView(const std::vector<LibraryItem>& items, const Json& query, const Json& env,
                 const PriceOf& priceOf);

}  // namespace qv::Shell
