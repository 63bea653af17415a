#pragma once
// One libpq connection. Every statement that carries a value is prepared on
// the server once per connection and run with the value as a parameter; only
// fixed text (transaction control, the migrations laid into the binary) is
// sent without.

#include <libpq-fe.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "store/store.h"

namespace qv::service::postgres {

using Param = std::variant<std::int64_t, double, std::string_view>;

// The connection broke (server restarted, network gone): the store opens a
// new one and runs the call again, once.
struct ConnectionLost : StoreError {
  using StoreError::StoreError;
};

class Result {
 public:
  explicit Result(PGresult* result) : result_(result) {}
  ~Result() { PQclear(result_); }
  Result(Result&& other) noexcept : result_(other.result_) { other.result_ = nullptr; }
  Result(const Result&) = delete;
  Result& operator=(const Result&) = delete;
  Result& operator=(Result&&) = delete;

  int rows() const { return PQntuples(result_); }
  std::string text(int row, int column) const;
  std::int64_t integer(int row, int column) const;
  // Rows an INSERT, UPDATE or DELETE changed.
  std::int64_t changed() const;

 private:
  PGresult* result_;
};

class Connection {
 public:
  // Gives up after connectTimeoutSeconds unless the address sets its own
  // connect_timeout.
  Connection(const std::string& url, int connectTimeoutSeconds);
  ~Connection() { PQfinish(connection_); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Fixed text only, possibly several statements.
  Result exec(const char* sql);
  Result query(const char* sql, std::initializer_list<Param> params);
  // Ends an open transaction without a word: for unwinding after a failure.
  void rollback() noexcept;
  bool idle() const { return PQtransactionStatus(connection_) == PQTRANS_IDLE; }

 private:
  Result check(PGresult* result);
  // The server-side name of the statement, prepared on first use.
  const std::string& prepared(const char* sql, const std::vector<Oid>& types);

  PGconn* connection_ = nullptr;
  std::unordered_map<std::string, std::string> prepared_;
};

// BEGIN … COMMIT, rolled back unless committed.
class Transaction {
 public:
  explicit Transaction(Connection& connection) : connection_(connection) { connection_.exec("BEGIN"); }
  ~Transaction() {
    if (open_) connection_.rollback();
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void commit() {
    connection_.exec("COMMIT");
    open_ = false;
  }

 private:
  Connection& connection_;
  bool open_ = true;
};

}  // namespace qv::service::postgres
