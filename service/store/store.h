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
  // Whether takeToken would grant one now, without taking it: a bucket
  // charged only for failures is checked before the work that may fail.
  virtual bool hasToken(const std::string& bucket, double perSecond, double burst, std::int64_t nowMs) = 0;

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
