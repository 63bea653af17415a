#pragma once
// One SQLite connection with its statements prepared once and kept, and the
// settings every connection of the service's database needs.

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace qv::service::sqlite {

using Param = std::variant<std::int64_t, double, std::string_view>;

class Connection {
 public:
  explicit Connection(const std::filesystem::path& file);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // SQL without parameters: settings, transaction control, migrations.
  void exec(const char* sql);
  // Ends a failed transaction; a transaction SQLite already rolled back
  // (a full disk, say) makes this a harmless no-op.
  void rollback() noexcept;
  sqlite3_stmt* statement(std::string_view sql);
  int changes() const { return sqlite3_changes(db_); }
  [[noreturn]] void fail(int code) const;

 private:
  static int whileBusy(void* self, int attempt);

  sqlite3* db_ = nullptr;
  std::unordered_map<std::string_view, sqlite3_stmt*> statements_;
  std::chrono::steady_clock::time_point busySince_;
};

// A kept statement run with its parameters bound (by position, from ?1); its
// rows are read with next(). Reset when it goes out of scope, so the
// connection can run it again.
class Query {
 public:
  Query(Connection& connection, std::string_view sql, std::initializer_list<Param> params);
  ~Query();
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;

  // Steps to the next row; false when there is none.
  bool next();
  std::int64_t integer(int column) const { return sqlite3_column_int64(statement_, column); }
  double real(int column) const { return sqlite3_column_double(statement_, column); }
  std::string text(int column) const;

 private:
  Connection& connection_;
  sqlite3_stmt* statement_;
};

// BEGIN IMMEDIATE: the write lock is taken at the start, so a transaction
// that reads and then writes never meets a snapshot another connection has
// moved past (SQLite would refuse it at once instead of waiting). Rolled back
// unless committed.
class WriteTransaction {
 public:
  explicit WriteTransaction(Connection& connection);
  ~WriteTransaction();
  WriteTransaction(const WriteTransaction&) = delete;
  WriteTransaction& operator=(const WriteTransaction&) = delete;
  void commit();

 private:
  Connection& connection_;
  bool open_ = true;
};

}  // namespace qv::service::sqlite
