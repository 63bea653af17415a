/*
 * Gives each test a throwaway database on either engine and takes it away again in the destructor.
 * For SQLite that is a new temporary folder whose data subfolder the store creates. For PostgreSQL
 * it is a new randomly named database on the cluster from QV_TEST_POSTGRES_URL, reached through a
 * URL rewritten by withDatabase. exec bypasses the store and runs SQL on its own short connection.
 */
#include "store/test_support/test_database.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <cstdlib>
#include <random>
#include <stdexcept>

namespace qv::service::testing {
namespace fs = std::filesystem;

namespace {

std::string postgresUrl() {
  const char* url = std::getenv("QV_TEST_POSTGRES_URL");
  // An empty value counts as unset, just like a missing variable.
  if (!url || !*url) {
    throw std::runtime_error(
        "QV_TEST_POSTGRES_URL is not set, so the PostgreSQL cases cannot run. Run the tests inside a "
        "throwaway cluster: node service/store/test_support/postgres_cluster.mjs run -- "
        "build/native/service/store/qvservice_store_tests");
  }
  return url;
}

std::string randomSuffix() {
  std::random_device random;
  // Two random values are joined so that names of concurrent runs are unlikely to clash.
  return std::to_string(random()) + std::to_string(random());
}

// Runs SQL on a PostgreSQL database over a connection of its own.
void postgresExec(const std::string& url, const std::string& sql) {
  PGconn* connection = PQconnectdb(url.c_str());
  if (PQstatus(connection) != CONNECTION_OK) {
    // The message is copied before PQfinish frees the connection that owns it.
    std::string message = PQerrorMessage(connection);
    PQfinish(connection);
    throw std::runtime_error("The test cluster could not be reached: " + message);
  }
  PGresult* result = PQexec(connection, sql.c_str());
  bool ok = PQresultStatus(result) == PGRES_COMMAND_OK || PQresultStatus(result) == PGRES_TUPLES_OK;
  std::string message = PQerrorMessage(connection);
  PQclear(result);
  PQfinish(connection);
  if (!ok) throw std::runtime_error("Test SQL failed: " + message);
}

}  // namespace

std::string engineName(Engine engine) {
  return engine == Engine::kSqlite ? "SQLite" : "PostgreSQL";
}

void PrintTo(Engine engine, std::ostream* out) {
  *out << engineName(engine);
}

std::string withDatabase(const std::string& url, const std::string& database) {
  auto authority = url.find("://");
  auto path = url.find('/', authority == std::string::npos ? 0 : authority + 3);
  auto query = url.find('?', path == std::string::npos ? 0 : path);
  std::string rest = query == std::string::npos ? "" : url.substr(query);
  return (path == std::string::npos ? url.substr(0, query) : url.substr(0, path)) + "/" + database + rest;
}

TestDatabase::TestDatabase(Engine engine) : engine_(engine) {
  if (engine == Engine::kSqlite) {
    do {
      folder_ = fs::temp_directory_path() / ("qvstore-test-" + randomSuffix());
    } while (!fs::create_directories(folder_));
    // Not made yet: opening the store makes it.
    dataDir_ = folder_ / "data";
    url_ = "sqlite";
    return;
  }
  std::string admin = postgresUrl();
  database_ = "qv_test_" + randomSuffix();
  postgresExec(admin, "CREATE DATABASE " + database_);
  url_ = withDatabase(admin, database_);
}

TestDatabase::~TestDatabase() {
  std::error_code ignored;
  if (!folder_.empty()) fs::remove_all(folder_, ignored);
  if (!database_.empty()) {
    try {
      // FORCE drops the database even while stores still hold connections to it.
      postgresExec(postgresUrl(), "DROP DATABASE " + database_ + " WITH (FORCE)");
    } catch (const std::exception&) {
      // The cluster is thrown away at the end in any case.
    }
  }
}

void TestDatabase::exec(const std::string& sql) const {
  if (engine_ == Engine::kPostgres) return postgresExec(url_, sql);
  sqlite3* db = nullptr;
  int code = sqlite3_open((dataDir_ / "service.db").c_str(), &db);
  char* error = nullptr;
  if (code == SQLITE_OK) code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  // The error text is read before sqlite3_close, and it falls back to the handle's message when
  // the open itself failed.
  std::string message = error ? error : sqlite3_errmsg(db);
  sqlite3_free(error);
  sqlite3_close(db);
  if (code != SQLITE_OK) throw std::runtime_error("Test SQL failed: " + message);
}

}  // namespace qv::service::testing
