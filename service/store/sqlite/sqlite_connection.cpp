#include "store/sqlite/sqlite_connection.h"

#include <thread>

#include "store/store.h"

namespace qv::service::sqlite {
namespace {

// How long a write waits for another process's transaction to end before the
// call fails.
constexpr auto kBusyLimit = std::chrono::seconds(10);

}  // namespace

Connection::Connection(const std::filesystem::path& file) {
  int code = sqlite3_open_v2(file.c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (code != SQLITE_OK) {
    std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    sqlite3_close(db_);
    throw StoreError("The database " + file.string() + " could not be opened: " + message);
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_handler(db_, &Connection::whileBusy, this);
  try {
    exec("PRAGMA journal_mode = WAL");
    // In WAL mode a commit is written to the log before the call returns; it
    // is the log's fsync that NORMAL leaves to the next checkpoint. A process
    // killed with SIGKILL leaves its writes in the kernel's page cache, so no
    // committed transaction is lost; only a power cut or a kernel crash can
    // take back the last commits, and even then the database stays whole.
    exec("PRAGMA synchronous = NORMAL");
    exec("PRAGMA foreign_keys = ON");
  } catch (...) {
    sqlite3_close(db_);
    throw;
  }
}

Connection::~Connection() {
  for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
  sqlite3_close(db_);
}

// The default busy time-out sleeps in steps of up to 100 ms, which alone
// would break the latency a small call must keep when two processes write
// the same file; short sleeps first keep a wait as short as the writer.
int Connection::whileBusy(void* self, int attempt) {
  auto& connection = *static_cast<Connection*>(self);
  auto now = std::chrono::steady_clock::now();
  if (attempt == 0) connection.busySince_ = now;
  if (now - connection.busySince_ > kBusyLimit) return 0;
  if (attempt < 20) {
    std::this_thread::yield();
  } else {
    std::this_thread::sleep_for(std::chrono::microseconds(attempt < 200 ? 100 : 2000));
  }
  return 1;
}

void Connection::fail(int code) const {
  if ((code & 0xff) == SQLITE_BUSY) {
    throw StoreError("The database stayed busy too long: " + std::string(sqlite3_errmsg(db_)));
  }
  throw StoreError("The database failed: " + std::string(sqlite3_errmsg(db_)));
}

void Connection::exec(const char* sql) {
  int code = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) fail(code);
}

void Connection::rollback() noexcept {
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

sqlite3_stmt* Connection::statement(std::string_view sql) {
  auto found = statements_.find(sql);
  if (found != statements_.end()) return found->second;
  sqlite3_stmt* statement = nullptr;
  int code = sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                &statement, nullptr);
  if (code != SQLITE_OK) fail(code);
  statements_.emplace(sql, statement);
  return statement;
}

Query::Query(Connection& connection, std::string_view sql, std::initializer_list<Param> params)
    : connection_(connection), statement_(connection.statement(sql)) {
  int index = 1;
  for (const auto& param : params) {
    int code = std::visit(
        [&](const auto& value) {
          using T = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<T, std::int64_t>) {
            return sqlite3_bind_int64(statement_, index, value);
          } else if constexpr (std::is_same_v<T, double>) {
            return sqlite3_bind_double(statement_, index, value);
          } else {
            return sqlite3_bind_text(statement_, index, value.data(), static_cast<int>(value.size()),
                                     SQLITE_TRANSIENT);
          }
        },
        param);
    if (code != SQLITE_OK) {
      sqlite3_reset(statement_);
      sqlite3_clear_bindings(statement_);
      connection_.fail(code);
    }
    ++index;
  }
}

Query::~Query() {
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

bool Query::next() {
  int code = sqlite3_step(statement_);
  if (code == SQLITE_ROW) return true;
  if (code == SQLITE_DONE) return false;
  connection_.fail(code);
}

std::string Query::text(int column) const {
  const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
               : std::string();
}

WriteTransaction::WriteTransaction(Connection& connection) : connection_(connection) {
  connection_.exec("BEGIN IMMEDIATE");
}

WriteTransaction::~WriteTransaction() {
  if (open_) connection_.rollback();
}

void WriteTransaction::commit() {
  connection_.exec("COMMIT");
  open_ = false;
}

}  // namespace qv::service::sqlite
