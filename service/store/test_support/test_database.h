#pragma once
// A fresh database for one test, on either engine: a new SQLite file in a
// temporary folder, or a new database on the PostgreSQL cluster named by
// QV_TEST_POSTGRES_URL (test_support/postgres_cluster.mjs starts one). Each is
// removed afterwards, so tests never see each other's rows.

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "store/store.h"

namespace qv::service::testing {

enum class Engine { kSqlite, kPostgres };

std::string engineName(Engine engine);
// How GoogleTest names the engine in a failed case.
void PrintTo(Engine engine, std::ostream* out);

class TestDatabase {
 public:
  // Throws std::runtime_error saying how to start a cluster when a
  // PostgreSQL database is asked for and QV_TEST_POSTGRES_URL is unset.
  explicit TestDatabase(Engine engine);
  ~TestDatabase();
  TestDatabase(const TestDatabase&) = delete;
  TestDatabase& operator=(const TestDatabase&) = delete;

  Engine engine() const { return engine_; }
  // The arguments openStore takes for this database.
  const std::string& url() const { return url_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }
  // A Store of its own on this database, as another process would open.
  std::unique_ptr<Store> open() const { return openStore(url_, dataDir_); }
  // SQL run straight on the database, for what no call of the store writes.
  void exec(const std::string& sql) const;

 private:
  Engine engine_;
  std::filesystem::path folder_;
  std::filesystem::path dataDir_;
  std::string url_;
  std::string database_;
};

// QV_TEST_POSTGRES_URL with its database name replaced.
std::string withDatabase(const std::string& url, const std::string& database);

}  // namespace qv::service::testing
