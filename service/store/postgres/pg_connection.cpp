#include "store/postgres/pg_connection.h"

#include <array>
#include <charconv>
#include <vector>

namespace qv::service::postgres {
namespace {

// The type of each parameter, so the server never has to guess one from
// the text (a burst of "3" read as an integer would round a later 2.5).
constexpr Oid kInt8 = 20;
constexpr Oid kFloat8 = 701;
constexpr Oid kText = 25;

std::string trimmed(const char* message) {
  std::string text = message ? message : "";
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

}  // namespace

std::string Result::text(int row, int column) const {
  return std::string(PQgetvalue(result_, row, column),
                     static_cast<std::size_t>(PQgetlength(result_, row, column)));
}

std::int64_t Result::integer(int row, int column) const {
  const char* value = PQgetvalue(result_, row, column);
  std::int64_t number = 0;
  auto [end, error] = std::from_chars(value, value + PQgetlength(result_, row, column), number);
  if (error != std::errc()) throw StoreError("The database returned a number that is not one.");
  return number;
}

std::int64_t Result::changed() const {
  const char* count = PQcmdTuples(result_);
  std::int64_t number = 0;
  std::from_chars(count, count + std::char_traits<char>::length(count), number);
  return number;
}

Connection::Connection(const std::string& url, int connectTimeoutSeconds) {
  // Keywords before dbname are defaults the address may override.
  std::string timeout = std::to_string(connectTimeoutSeconds);
  const std::array<const char*, 5> keywords = {"connect_timeout", "client_encoding", "application_name",
                                               "dbname", nullptr};
  const std::array<const char*, 5> values = {timeout.c_str(), "UTF8", "quorvane-service", url.c_str(),
                                             nullptr};
  connection_ = PQconnectdbParams(keywords.data(), values.data(), 1);
  if (PQstatus(connection_) != CONNECTION_OK) {
    std::string message = trimmed(PQerrorMessage(connection_));
    PQfinish(connection_);
    connection_ = nullptr;
    throw StoreError("The PostgreSQL database could not be reached: " + message);
  }
  // The server's notices ("already exists, skipping") are for a person at
  // psql, not for the service's log.
  PQsetNoticeProcessor(
      connection_, [](void*, const char*) {}, nullptr);
}

Result Connection::check(PGresult* result) {
  auto status = PQresultStatus(result);
  if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return Result(result);
  std::string message = trimmed(result ? PQresultErrorMessage(result) : PQerrorMessage(connection_));
  PQclear(result);
  if (PQstatus(connection_) == CONNECTION_BAD)
    throw ConnectionLost("The PostgreSQL connection was lost: " + message);
  throw StoreError("The database failed: " + message);
}

Result Connection::exec(const char* sql) {
  return check(PQexec(connection_, sql));
}

Result Connection::query(const char* sql, std::initializer_list<Param> params) {
  std::vector<Oid> types;
  std::vector<std::string> numbers;
  std::vector<const char*> values;
  std::vector<int> lengths;
  std::vector<int> formats;
  numbers.reserve(params.size());
  for (const auto& param : params) {
    if (const auto* text = std::get_if<std::string_view>(&param)) {
      // Sent as bytes with their length: nothing in the text is read as
      // anything but text, and a NUL is refused instead of cutting it short.
      types.push_back(kText);
      values.push_back(text->data());
      lengths.push_back(static_cast<int>(text->size()));
      formats.push_back(1);
      continue;
    }
    std::array<char, 32> buffer{};
    std::to_chars_result written{};
    if (const auto* integer = std::get_if<std::int64_t>(&param)) {
      types.push_back(kInt8);
      written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), *integer);
    } else {
      types.push_back(kFloat8);
      written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::get<double>(param));
    }
    numbers.emplace_back(buffer.data(), written.ptr);
    values.push_back(numbers.back().c_str());
    lengths.push_back(0);
    formats.push_back(0);
  }
  const std::string& name = prepared(sql, types);
  return check(PQexecPrepared(connection_, name.c_str(), static_cast<int>(values.size()), values.data(),
                              lengths.data(), formats.data(), 0));
}

// Prepared statements outlive transactions, so one prepared inside a
// transaction that is rolled back stays usable.
const std::string& Connection::prepared(const char* sql, const std::vector<Oid>& types) {
  auto found = prepared_.find(sql);
  if (found != prepared_.end()) return found->second;
  std::string name = "s";
  name += std::to_string(prepared_.size());
  check(PQprepare(connection_, name.c_str(), sql, static_cast<int>(types.size()), types.data()));
  return prepared_.emplace(sql, std::move(name)).first->second;
}

void Connection::rollback() noexcept {
  PQclear(PQexec(connection_, "ROLLBACK"));
}

}  // namespace qv::service::postgres
