#pragma once
// What the service keeps, behind one interface with two engines: SQLite (the
// embedded default) and PostgreSQL (a hosted deployment, shared by any number
// of service processes). Every call is safe from several threads at once, and
// every check that must hold across requests is decided inside one database
// transaction, so no process keeps state another one would need.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "store/share_records.h"

namespace qv::service {

// A company account. Its key is never stored: only the key's hash.
struct Account {
  std::string id;  // the company id shown to the user
  std::string name;
  bool disabled = false;
  std::int64_t created = 0;  // seconds since 1970
};

// A device that has called with the account's credentials.
struct Device {
  std::string id;
  std::int64_t firstSeen = 0;  // milliseconds since 1970
  std::int64_t lastSeen = 0;
};

// The rate limits a signed-in call is held to (see signIn).
struct SignInLimits {
  double addressPerSecond = 0;
  double addressBurst = 0;
  double accountPerSecond = 0;
  double accountBurst = 0;
};

// How signIn decided, in the order it checks.
enum class SignInOutcome {
  AddressBusy,  // the client address has no sign-in tries left
  UnknownKey,   // no account has that key hash
  Disabled,     // the account is switched off
  AccountBusy,  // the account is over its rate limit
  SignedIn,     // a token taken and the device recorded as seen
};

struct SignIn {
  SignInOutcome outcome = SignInOutcome::AddressBusy;
  std::optional<Account> account;  // from UnknownKey on, when one was found
};

// The buckets signIn reads and charges; a failed sign-in is charged to the
// first by takeToken.
std::string addressBucket(const std::string& clientAddress);
std::string accountBucket(const std::string& accountId);
// The bucket every link call from one client address takes from.
std::string linkBucket(const std::string& clientAddress);

// The database itself failed (cannot open, disk full, connection lost,
// a migration that does not apply). The HTTP layer answers 500 with a tid.
struct StoreError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Store {
 public:
  virtual ~Store() = default;

  // Applies the numbered migrations not yet applied, each in its own
  // transaction; returns how many it applied.
  virtual int migrate() = 0;

  virtual Account createAccount(const std::string& name, const std::string& keyHash) = 0;
  virtual std::vector<Account> accounts() = 0;
  virtual std::optional<Account> accountByKeyHash(const std::string& keyHash) = 0;
  // False when there is no such account.
  virtual bool disableAccount(const std::string& id) = 0;
  virtual bool setKeyHash(const std::string& id, const std::string& keyHash) = 0;

  // Records that the device called now (inserted on its first call).
  virtual void touchDevice(const std::string& accountId, const std::string& deviceId, std::int64_t nowMs) = 0;
  virtual std::vector<Device> devices(const std::string& accountId) = 0;

  // A token bucket per name: refilled at perSecond up to burst, one token
  // taken per call. False when the bucket is empty (the caller answers 429).
  virtual bool takeToken(const std::string& bucket, double perSecond, double burst, std::int64_t nowMs) = 0;

  // Everything a signed-in call asks of the store, in one visit (one
  // statement on PostgreSQL): the address's bucket still has a try (it is
  // not charged here), the key hash names an account, the account is on,
  // its bucket grants a token, and the device is recorded as seen. Each step
  // runs only when the ones before it passed.
  virtual SignIn signIn(const std::string& clientAddress, const std::string& keyHash,
                        const std::string& deviceId, const SignInLimits& limits, std::int64_t nowMs) = 0;

  // Links sent to customers. Every owner check compares the stored hash of
  // the owner token inside the same statement or transaction as the change.

  // False when the id is taken (the caller draws another).
  virtual bool createShare(const NewShareLink& link) = 0;
  // The link by id, whatever its state; nothing when there is none.
  virtual std::optional<ShareLink> shareLink(const std::string& id) = 0;
  // The customer's open: counts a view of a link neither revoked nor expired
  // at nowS and returns it; nothing otherwise (shareLink tells why).
  virtual std::optional<ShareLink> openShare(const std::string& id, std::int64_t nowS) = 0;
  // Puts file n in place (replacing one there), unless the link's files
  // together would pass maxTotal characters.
  virtual ShareOutcome attachShareFile(const ShareKey& key, std::int64_t n, const std::string& blob,
                                       std::int64_t maxTotal, std::int64_t nowS) = 0;
  // File n of a link neither revoked nor expired.
  virtual std::optional<std::string> shareFile(const std::string& id, std::int64_t n, std::int64_t nowS) = 0;
  // Replaces what an unsigned, unrevoked link of the account shows, drops its
  // files from position `files` on and sets its expiry.
  virtual ShareOutcome updateShare(const ShareKey& key, const std::string& accountId,
                                   const std::string& payload, std::int64_t files, std::int64_t expires) = 0;
  // The links among `keys` whose owner hash matches, in one query.
  virtual std::vector<ShareStatus> shareStatuses(const std::vector<ShareKey>& keys) = 0;
  virtual ShareOutcome revokeShare(const ShareKey& key) = 0;
  // Records the signature unless the link is signed already, revoked,
  // expired at signature.at or asks for none: decided in one statement, so
  // of two racing signatures exactly one is kept.
  virtual ShareOutcome signShare(const std::string& id, const ShareSignature& signature) = 0;
  virtual ShareOutcome putSignedCopy(const ShareKey& key, const std::string& blob) = 0;
  // The payments side's report. A payment recorded as paid stays paid: a
  // late "processing" never takes it back.
  virtual ShareOutcome setSharePayment(const std::string& id, const SharePayment& payment) = 0;
  // Empties the payload and files of links expired at nowS, and removes
  // links kShareStatusKept past expiry (up to kShareProcessingKept while a
  // bank payment is processing). One transaction.
  virtual ShareSweep sweepShares(std::int64_t nowS) = 0;

  // Waits for the calls in flight, then closes every connection (SQLite folds
  // its write-ahead log back into the database file). Later calls throw
  // StoreError. The destructor does the same; calling it twice is harmless.
  virtual void close() = 0;
};

// dbUrl "" or "sqlite" opens dataDir/service.db (made when missing);
// "postgres://…" or "postgresql://…" opens that PostgreSQL database.
// Throws StoreError when it cannot.
std::unique_ptr<Store> openStore(const std::string& dbUrl, const std::filesystem::path& dataDir);

}  // namespace qv::service
