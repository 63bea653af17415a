#include "store/postgres/postgres_store.h"

#include <chrono>

#include "store/company_id.h"
#include "store/migrations.h"

namespace qv::service {
using postgres::Connection;
using postgres::ConnectionLost;
using postgres::Result;
using postgres::Transaction;

namespace {

// The server allows 100 connections by default, shared by every process.
constexpr std::size_t kConnections = 16;
constexpr int kConnectTimeoutSeconds = 5;
// Taken by migrate() inside each of its transactions, so processes starting
// together apply each migration once, one after the other.
constexpr std::int64_t kMigrationLock = 0x5156'5345'5256;  // "QVSERV"

Account readAccount(const Result& rows, int row) {
  return Account{rows.text(row, 0), rows.text(row, 1), rows.integer(row, 2) != 0, rows.integer(row, 3)};
}

std::int64_t nowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

PostgresStore::PostgresStore(std::string url)
    : pool_([url = std::move(url)] { return std::make_unique<Connection>(url, kConnectTimeoutSeconds); },
            kConnections) {
  auto first = pool_.borrow();
}

PostgresStore::~PostgresStore() {
  close();
}

void PostgresStore::close() {
  pool_.close();
}

int PostgresStore::migrate() {
  return run([](Connection& connection) {
    int applied = 0;
    for (;;) {
      Transaction transaction(connection);
      connection.query("SELECT pg_advisory_xact_lock($1)", {kMigrationLock});
      connection.exec(
          "CREATE TABLE IF NOT EXISTS schema_migrations ("
          "version BIGINT PRIMARY KEY, name TEXT NOT NULL, applied BIGINT NOT NULL)");
      std::vector<int> recorded;
      auto rows = connection.exec("SELECT version FROM schema_migrations");
      for (int row = 0; row < rows.rows(); ++row) recorded.push_back(static_cast<int>(rows.integer(row, 0)));
      const Migration* next = nextMigration(recorded);
      if (!next) {
        transaction.commit();
        return applied;
      }
      connection.exec(std::string(next->sql).c_str());
      connection.query("INSERT INTO schema_migrations (version, name, applied) VALUES ($1, $2, $3)",
                       {std::int64_t{next->version}, next->name, nowSeconds()});
      transaction.commit();
      ++applied;
    }
  });
}

Account PostgresStore::createAccount(const std::string& name, const std::string& keyHash) {
  return run([&](Connection& connection) {
    auto created = nowSeconds();
    // A new id that meets an old one is drawn again; a key hash that meets one
    // is refused by its UNIQUE constraint.
    for (int attempt = 0; attempt < 5; ++attempt) {
      Account account{newCompanyId(), name, false, created};
      auto inserted = connection.query(
          "INSERT INTO accounts (id, name, key_hash, disabled, created) VALUES ($1, $2, $3, 0, $4) "
          "ON CONFLICT (id) DO NOTHING RETURNING id",
          {account.id, name, keyHash, created});
      if (inserted.rows() == 1) return account;
    }
    throw StoreError("No free company id was found.");
  });
}

std::vector<Account> PostgresStore::accounts() {
  return run([](Connection& connection) {
    auto rows = connection.query("SELECT id, name, disabled, created FROM accounts ORDER BY created, id", {});
    std::vector<Account> all;
    for (int row = 0; row < rows.rows(); ++row) all.push_back(readAccount(rows, row));
    return all;
  });
}

std::optional<Account> PostgresStore::accountByKeyHash(const std::string& keyHash) {
  return run([&](Connection& connection) -> std::optional<Account> {
    auto rows =
        connection.query("SELECT id, name, disabled, created FROM accounts WHERE key_hash = $1", {keyHash});
    if (rows.rows() == 0) return std::nullopt;
    return readAccount(rows, 0);
  });
}

bool PostgresStore::disableAccount(const std::string& id) {
  return run([&](Connection& connection) {
    return connection.query("UPDATE accounts SET disabled = 1 WHERE id = $1", {id}).changed() > 0;
  });
}

bool PostgresStore::setKeyHash(const std::string& id, const std::string& keyHash) {
  return run([&](Connection& connection) {
    return connection.query("UPDATE accounts SET key_hash = $2 WHERE id = $1", {id, keyHash}).changed() > 0;
  });
}

// Checked first with a read: a device that called within the last minute
// (nearly every call) costs no write and no row lock.
void PostgresStore::touchDevice(const std::string& accountId, const std::string& deviceId,
                                std::int64_t nowMs) {
  constexpr std::int64_t kRecentMs = 60'000;
  run([&](Connection& connection) {
    auto seen = connection.query("SELECT last_seen FROM devices WHERE account_id = $1 AND device_id = $2",
                                 {accountId, deviceId});
    if (seen.rows() == 1) {
      auto lastSeen = seen.integer(0, 0);
      if (nowMs >= lastSeen && nowMs - lastSeen < kRecentMs) return;
    }
    connection.query(
        "INSERT INTO devices (account_id, device_id, first_seen, last_seen) VALUES ($1, $2, $3, $3) "
        "ON CONFLICT (account_id, device_id) "
        "DO UPDATE SET last_seen = GREATEST(devices.last_seen, excluded.last_seen)",
        {accountId, deviceId, nowMs});
  });
}

std::vector<Device> PostgresStore::devices(const std::string& accountId) {
  return run([&](Connection& connection) {
    auto rows = connection.query(
        "SELECT device_id, first_seen, last_seen FROM devices WHERE account_id = $1 ORDER BY first_seen, "
        "device_id",
        {accountId});
    std::vector<Device> all;
    for (int row = 0; row < rows.rows(); ++row) {
      all.push_back(Device{rows.text(row, 0), rows.integer(row, 1), rows.integer(row, 2)});
    }
    return all;
  });
}

// One statement, so one transaction: the bucket's row is locked by the
// upsert, refilled for the time since its last take (never for time running
// backwards, as clocks of two processes may), a token taken when there is
// one, and the outcome returned.
bool PostgresStore::takeToken(const std::string& bucket, double perSecond, double burst, std::int64_t nowMs) {
  return run([&](Connection& connection) {
    auto rows = connection.query(
        "INSERT INTO token_buckets AS b (name, tokens, updated_ms, granted) "
        "VALUES ($1, CASE WHEN $3 >= 1 THEN $3 - 1 ELSE $3 END, $4, CASE WHEN $3 >= 1 THEN 1 ELSE 0 END) "
        "ON CONFLICT (name) DO UPDATE SET "
        "tokens = CASE WHEN LEAST($3, b.tokens + GREATEST(0, $4 - b.updated_ms) * $2 / 1000) >= 1 "
        "THEN LEAST($3, b.tokens + GREATEST(0, $4 - b.updated_ms) * $2 / 1000) - 1 "
        "ELSE LEAST($3, b.tokens + GREATEST(0, $4 - b.updated_ms) * $2 / 1000) END, "
        "granted = CASE WHEN LEAST($3, b.tokens + GREATEST(0, $4 - b.updated_ms) * $2 / 1000) >= 1 "
        "THEN 1 ELSE 0 END, "
        "updated_ms = GREATEST(b.updated_ms, $4) "
        "RETURNING granted",
        {bucket, perSecond, burst, nowMs});
    if (rows.rows() != 1) throw StoreError("The rate limit could not be read.");
    return rows.integer(0, 0) != 0;
  });
}

// One statement, so one round trip and one transaction: each step is a
// common table expression that reads the one before it, so a step whose
// predecessor failed finds no row and does nothing. The account's bucket is
// named from the prefix accountBucket gives an empty id. The device's row is
// written only when its last call is a minute old (or unknown), as
// touchDevice does.
SignIn PostgresStore::signIn(const std::string& clientAddress, const std::string& keyHash,
                             const std::string& deviceId, const SignInLimits& limits, std::int64_t nowMs) {
  return run([&](Connection& connection) {
    auto rows = connection.query(
        "WITH addr AS ("
        " SELECT COALESCE((SELECT LEAST($3, tokens + GREATEST(0, $4 - updated_ms) * $2 / 1000) >= 1"
        " FROM token_buckets WHERE name = $1), TRUE) AS ok),"
        " acct AS ("
        " SELECT a.id, a.name, a.disabled, a.created FROM accounts a, addr WHERE addr.ok AND a.key_hash = "
        "$5),"
        " take AS ("
        " INSERT INTO token_buckets AS b (name, tokens, updated_ms, granted)"
        " SELECT $9 || acct.id, CASE WHEN $7 >= 1 THEN $7 - 1 ELSE $7 END, $4,"
        " CASE WHEN $7 >= 1 THEN 1 ELSE 0 END FROM acct WHERE acct.disabled = 0"
        " ON CONFLICT (name) DO UPDATE SET"
        " tokens = CASE WHEN LEAST($7, b.tokens + GREATEST(0, $4 - b.updated_ms) * $6 / 1000) >= 1"
        " THEN LEAST($7, b.tokens + GREATEST(0, $4 - b.updated_ms) * $6 / 1000) - 1"
        " ELSE LEAST($7, b.tokens + GREATEST(0, $4 - b.updated_ms) * $6 / 1000) END,"
        " granted = CASE WHEN LEAST($7, b.tokens + GREATEST(0, $4 - b.updated_ms) * $6 / 1000) >= 1"
        " THEN 1 ELSE 0 END,"
        " updated_ms = GREATEST(b.updated_ms, $4)"
        " RETURNING granted),"
        " seen AS ("
        " INSERT INTO devices (account_id, device_id, first_seen, last_seen)"
        " SELECT acct.id, $8, $4, $4 FROM acct, take WHERE take.granted = 1"
        " ON CONFLICT (account_id, device_id) DO UPDATE SET last_seen = excluded.last_seen"
        " WHERE excluded.last_seen >= devices.last_seen + 60000)"
        " SELECT CASE WHEN addr.ok THEN 1 ELSE 0 END, acct.id, acct.name, acct.disabled, acct.created,"
        " take.granted FROM addr LEFT JOIN acct ON TRUE LEFT JOIN take ON TRUE",
        {addressBucket(clientAddress), limits.addressPerSecond, limits.addressBurst, nowMs, keyHash,
         limits.accountPerSecond, limits.accountBurst, deviceId, accountBucket("")});
    if (rows.rows() != 1) throw StoreError("The account could not be read.");
    SignIn result;
    if (rows.integer(0, 0) == 0) return result;
    result.outcome = SignInOutcome::UnknownKey;
    if (rows.text(0, 1).empty()) return result;
    result.account = Account{rows.text(0, 1), rows.text(0, 2), rows.integer(0, 3) != 0, rows.integer(0, 4)};
    if (result.account->disabled) {
      result.outcome = SignInOutcome::Disabled;
    } else if (rows.integer(0, 5) == 0) {
      result.outcome = SignInOutcome::AccountBusy;
    } else {
      result.outcome = SignInOutcome::SignedIn;
    }
    return result;
  });
}

}  // namespace qv::service
