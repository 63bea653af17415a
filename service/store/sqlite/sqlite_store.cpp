#include "store/sqlite/sqlite_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "store/company_id.h"
#include "store/migrations.h"

namespace qv::service {
namespace fs = std::filesystem;
using sqlite::Connection;
using sqlite::Query;
using sqlite::WriteTransaction;

namespace {

// Enough for the service's thread pool and a command beside it; a call
// beyond that waits for a connection rather than opening file handles
// without bound.
constexpr std::size_t kConnections = 32;

fs::path prepareFile(const fs::path& dataDir) {
  std::error_code error;
  if (!fs::is_directory(dataDir, error)) {
    fs::create_directories(dataDir, error);
    if (error)
      throw StoreError("The data folder " + dataDir.string() + " could not be made: " + error.message());
    fs::permissions(dataDir, fs::perms::owner_all, error);
  }
  fs::path file = dataDir / "service.db";
  // SQLite would make the file readable by everyone; made here first, it
  // (and the log files SQLite gives the same mode) is the owner's alone.
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0)
    throw StoreError("The database " + file.string() + " could not be opened: " + std::strerror(errno));
  ::close(fd);
  return file;
}

Account readAccount(const Query& row) {
  return Account{row.text(0), row.text(1), row.integer(2) != 0, row.integer(3)};
}

}  // namespace

SqliteStore::SqliteStore(const fs::path& dataDir)
    : pool_([file = prepareFile(dataDir)] { return std::make_unique<Connection>(file); }, kConnections) {
  // Opened now, so a file that cannot be opened fails here, not at a call.
  auto first = pool_.borrow();
}

SqliteStore::~SqliteStore() {
  close();
}

void SqliteStore::close() {
  pool_.close();
}

int SqliteStore::migrate() {
  auto connection = pool_.borrow();
  std::lock_guard lock(writing_);
  connection->exec(
      "CREATE TABLE IF NOT EXISTS schema_migrations ("
      "version BIGINT PRIMARY KEY, name TEXT NOT NULL, applied BIGINT NOT NULL)");
  int applied = 0;
  for (;;) {
    WriteTransaction transaction(*connection);
    std::vector<int> recorded;
    for (Query row(*connection, "SELECT version FROM schema_migrations", {}); row.next();) {
      recorded.push_back(static_cast<int>(row.integer(0)));
    }
    const Migration* next = nextMigration(recorded);
    if (!next) return applied;
    connection->exec(std::string(next->sql).c_str());
    auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    Query(*connection, "INSERT INTO schema_migrations (version, name, applied) VALUES (?1, ?2, ?3)",
          {std::int64_t{next->version}, next->name, std::int64_t{now.count()}})
        .next();
    transaction.commit();
    ++applied;
  }
}

Account SqliteStore::createAccount(const std::string& name, const std::string& keyHash) {
  auto created =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  auto connection = pool_.borrow();
  std::lock_guard lock(writing_);
  // A new id that meets an old one is drawn again; a key hash that meets one
  // is refused by its UNIQUE constraint.
  for (int attempt = 0; attempt < 5; ++attempt) {
    Account account{newCompanyId(), name, false, created};
    Query insert(*connection,
                 "INSERT INTO accounts (id, name, key_hash, disabled, created) VALUES (?1, ?2, ?3, 0, ?4) "
                 "ON CONFLICT (id) DO NOTHING RETURNING id",
                 {account.id, name, keyHash, created});
    bool inserted = insert.next();
    while (insert.next()) {
    }
    if (inserted) return account;
  }
  throw StoreError("No free company id was found.");
}

std::vector<Account> SqliteStore::accounts() {
  auto connection = pool_.borrow();
  std::vector<Account> all;
  for (Query row(*connection, "SELECT id, name, disabled, created FROM accounts ORDER BY created, id", {});
       row.next();) {
    all.push_back(readAccount(row));
  }
  return all;
}

std::optional<Account> SqliteStore::accountByKeyHash(const std::string& keyHash) {
  auto connection = pool_.borrow();
  Query row(*connection, "SELECT id, name, disabled, created FROM accounts WHERE key_hash = ?1", {keyHash});
  if (!row.next()) return std::nullopt;
  return readAccount(row);
}

bool SqliteStore::changeOne(std::string_view sql, std::initializer_list<sqlite::Param> params) {
  auto connection = pool_.borrow();
  std::lock_guard lock(writing_);
  Query(*connection, sql, params).next();
  return connection->changes() > 0;
}

bool SqliteStore::disableAccount(const std::string& id) {
  return changeOne("UPDATE accounts SET disabled = 1 WHERE id = ?1", {id});
}

bool SqliteStore::setKeyHash(const std::string& id, const std::string& keyHash) {
  return changeOne("UPDATE accounts SET key_hash = ?2 WHERE id = ?1", {id, keyHash});
}

void SqliteStore::touchDevice(const std::string& accountId, const std::string& deviceId, std::int64_t nowMs) {
  auto connection = pool_.borrow();
  touch(*connection, accountId, deviceId, nowMs);
}

// Checked first with a read, which takes no lock: a device that called within
// the last minute (nearly every call) costs no write at all.
void SqliteStore::touch(Connection& connection, const std::string& accountId, const std::string& deviceId,
                        std::int64_t nowMs) {
  constexpr std::int64_t kRecentMs = 60'000;
  {
    Query seen(connection, "SELECT last_seen FROM devices WHERE account_id = ?1 AND device_id = ?2",
               {accountId, deviceId});
    if (seen.next() && nowMs - seen.integer(0) < kRecentMs && nowMs >= seen.integer(0)) return;
  }
  std::lock_guard lock(writing_);
  Query(connection,
        "INSERT INTO devices (account_id, device_id, first_seen, last_seen) VALUES (?1, ?2, ?3, ?3) "
        "ON CONFLICT (account_id, device_id) DO UPDATE SET last_seen = MAX(devices.last_seen, "
        "excluded.last_seen)",
        {accountId, deviceId, nowMs})
      .next();
}

std::vector<Device> SqliteStore::devices(const std::string& accountId) {
  auto connection = pool_.borrow();
  std::vector<Device> all;
  for (Query row(*connection,
                 "SELECT device_id, first_seen, last_seen FROM devices WHERE account_id = ?1 "
                 "ORDER BY first_seen, device_id",
                 {accountId});
       row.next();) {
    all.push_back(Device{row.text(0), row.integer(1), row.integer(2)});
  }
  return all;
}

// One statement, so one transaction: the bucket is refilled for the time
// since its last take (never for time running backwards, as clocks of two
// processes may), a token taken when there is one, and the outcome returned.
bool SqliteStore::takeToken(const std::string& bucket, double perSecond, double burst, std::int64_t nowMs) {
  auto connection = pool_.borrow();
  return take(*connection, bucket, perSecond, burst, nowMs);
}

bool SqliteStore::take(Connection& connection, const std::string& bucket, double perSecond, double burst,
                       std::int64_t nowMs) {
  std::lock_guard lock(writing_);
  Query take(
      connection,
      "INSERT INTO token_buckets (name, tokens, updated_ms, granted) "
      "VALUES (?1, CASE WHEN ?3 >= 1 THEN ?3 - 1 ELSE ?3 END, ?4, CASE WHEN ?3 >= 1 THEN 1 ELSE 0 END) "
      "ON CONFLICT (name) DO UPDATE SET "
      "tokens = CASE WHEN MIN(?3, tokens + MAX(0, ?4 - updated_ms) * ?2 / 1000.0) >= 1 "
      "THEN MIN(?3, tokens + MAX(0, ?4 - updated_ms) * ?2 / 1000.0) - 1 "
      "ELSE MIN(?3, tokens + MAX(0, ?4 - updated_ms) * ?2 / 1000.0) END, "
      "granted = CASE WHEN MIN(?3, tokens + MAX(0, ?4 - updated_ms) * ?2 / 1000.0) >= 1 THEN 1 ELSE 0 END, "
      "updated_ms = MAX(updated_ms, ?4) "
      "RETURNING granted",
      {bucket, perSecond, burst, nowMs});
  if (!take.next()) throw StoreError("The rate limit could not be read.");
  bool granted = take.integer(0) != 0;
  // Stepped to its end: the statement's transaction commits there.
  while (take.next()) {
  }
  return granted;
}

// On one connection: the address's bucket and the key's account are read in
// one statement, then the account's token is taken and the device touched.
SignIn SqliteStore::signIn(const std::string& clientAddress, const std::string& keyHash,
                           const std::string& deviceId, const SignInLimits& limits, std::int64_t nowMs) {
  auto connection = pool_.borrow();
  SignIn result;
  {
    Query found(*connection,
                "SELECT COALESCE((SELECT MIN(?3, tokens + MAX(0, ?4 - updated_ms) * ?2 / 1000.0) >= 1 "
                "FROM token_buckets WHERE name = ?1), 1), a.id, a.name, a.disabled, a.created "
                "FROM (SELECT 1) LEFT JOIN accounts a ON a.key_hash = ?5",
                {addressBucket(clientAddress), limits.addressPerSecond, limits.addressBurst, nowMs, keyHash});
    if (!found.next()) throw StoreError("The account could not be read.");
    if (found.integer(0) == 0) return result;
    result.outcome = SignInOutcome::UnknownKey;
    if (found.text(1).empty()) return result;
    result.account = Account{found.text(1), found.text(2), found.integer(3) != 0, found.integer(4)};
  }
  if (result.account->disabled) {
    result.outcome = SignInOutcome::Disabled;
  } else if (!take(*connection, accountBucket(result.account->id), limits.accountPerSecond,
                   limits.accountBurst, nowMs)) {
    result.outcome = SignInOutcome::AccountBusy;
  } else {
    touch(*connection, result.account->id, deviceId, nowMs);
    result.outcome = SignInOutcome::SignedIn;
  }
  return result;
}

}  // namespace qv::service
