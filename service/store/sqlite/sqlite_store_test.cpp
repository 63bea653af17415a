// What only the SQLite engine has: its own file under the data folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <set>

#include "store/migrations.h"
#include "store/store.h"
#include "store/test_support/test_database.h"

namespace qv::service {
namespace {
namespace fs = std::filesystem;
using testing::Engine;
using testing::TestDatabase;

fs::perms modeOf(const fs::path& path) {
  return fs::status(path).permissions() & fs::perms::all;
}

TEST(SqliteStore, MakesAMissingDataFolderAndAFileOnlyItsOwnerReads) {
  TestDatabase database(Engine::kSqlite);
  fs::path nested = database.dataDir() / "deeper" / "still";
  ASSERT_FALSE(fs::exists(nested));
  auto store = openStore("", nested);
  EXPECT_EQ(store->migrate(), static_cast<int>(knownMigrations().size()));
  EXPECT_EQ(modeOf(nested), fs::perms::owner_all);
  EXPECT_EQ(modeOf(nested / "service.db"), fs::perms::owner_read | fs::perms::owner_write);
  store->createAccount("Mode", "hash");
  EXPECT_EQ(modeOf(nested / "service.db-wal"), fs::perms::owner_read | fs::perms::owner_write);
}

TEST(SqliteStore, AFolderThatCannotBeMadeIsAStoreError) {
  TestDatabase database(Engine::kSqlite);
  fs::create_directories(database.dataDir());
  fs::path blocker = database.dataDir() / "file";
  std::FILE* file = std::fopen(blocker.c_str(), "w");
  std::fclose(file);
  EXPECT_THROW(openStore("sqlite", blocker / "data"), StoreError);
}

TEST(SqliteStore, AnUnknownDatabaseAddressIsAStoreError) {
  TestDatabase database(Engine::kSqlite);
  EXPECT_THROW(openStore("mysql://user:secret@host/db", database.dataDir()), StoreError);
}

// A process killed mid-work keeps every write whose call returned: the child
// reports each device after touchDevice returned, and is killed while writing.
TEST(SqliteStore, AKilledProcessLosesNoCommittedWrite) {
  TestDatabase database(Engine::kSqlite);
  std::string accountId;
  {
    auto store = database.open();
    store->migrate();
    accountId = store->createAccount("Killed", "hash").id;
  }
  int reports[2];
  ASSERT_EQ(pipe(reports), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(reports[0]);
    auto store = database.open();
    for (std::int32_t i = 0;; ++i) {
      store->touchDevice(accountId, std::to_string(i), 1);
      if (write(reports[1], &i, sizeof i) != sizeof i) _exit(1);
    }
  }
  close(reports[1]);
  std::set<std::string> reported;
  std::int32_t i = 0;
  while (reported.size() < 300 && read(reports[0], &i, sizeof i) == sizeof i)
    reported.insert(std::to_string(i));
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  while (read(reports[0], &i, sizeof i) == sizeof i) reported.insert(std::to_string(i));
  close(reports[0]);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_GE(reported.size(), 300u);

  std::set<std::string> kept;
  for (const auto& device : database.open()->devices(accountId)) kept.insert(device.id);
  for (const auto& id : reported) EXPECT_TRUE(kept.count(id)) << "device " << id << " was lost";
}

}  // namespace
}  // namespace qv::service
