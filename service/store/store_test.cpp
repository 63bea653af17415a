// The storage suite: every case runs against both engines, each on a fresh
// database of its own.
#include "store/store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <regex>
#include <set>
#include <thread>

#include "store/migrations.h"
#include "store/test_support/test_database.h"

namespace qv::service {
namespace {
using testing::Engine;
using testing::TestDatabase;

class StoreTest : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override {
    try {
      database_ = std::make_unique<TestDatabase>(GetParam());
    } catch (const std::exception& e) {
      FAIL() << e.what();
    }
    store_ = database_->open();
    firstMigration_ = store_->migrate();
  }

  std::unique_ptr<TestDatabase> database_;
  std::unique_ptr<Store> store_;
  int firstMigration_ = 0;
};

INSTANTIATE_TEST_SUITE_P(Engines, StoreTest, ::testing::Values(Engine::kSqlite, Engine::kPostgres),
                         [](const auto& instance) { return testing::engineName(instance.param); });

TEST_P(StoreTest, MigratesOnceAndThenAppliesNothing) {
  EXPECT_EQ(firstMigration_, static_cast<int>(knownMigrations().size()));
  EXPECT_EQ(store_->migrate(), 0);
  EXPECT_EQ(database_->open()->migrate(), 0);
  // The schema is really there: a call that needs every table works.
  auto account = store_->createAccount("Schema Check", "h");
  store_->touchDevice(account.id, "d", 1);
  EXPECT_TRUE(store_->takeToken("b", 1, 1, 1));
}

// Service processes started together on one new database: each migration
// is applied by exactly one of them, and none fails.
TEST_P(StoreTest, StoresMigratingTogetherApplyEachMigrationOnce) {
  TestDatabase fresh(GetParam());
  std::vector<std::unique_ptr<Store>> stores;
  for (int i = 0; i < 4; ++i) stores.push_back(fresh.open());
  std::atomic<int> applied = 0;
  std::atomic<int> failures = 0;
  std::vector<std::thread> threads;
  for (auto& store : stores) {
    threads.emplace_back([&] {
      try {
        applied += store->migrate();
      } catch (const StoreError&) {
        ++failures;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(applied, static_cast<int>(knownMigrations().size()));
}

TEST_P(StoreTest, RefusesADatabaseANewerServiceMigrated) {
  int future = static_cast<int>(knownMigrations().size()) + 1;
  database_->exec("INSERT INTO schema_migrations (version, name, applied) VALUES (" + std::to_string(future) +
                  ", 'from_the_future', 0)");
  auto other = database_->open();
  for (Store* store : {other.get(), store_.get()}) {
    try {
      store->migrate();
      ADD_FAILURE() << "migrate() accepted a database with a migration it does not know";
    } catch (const StoreError& e) {
      EXPECT_NE(std::string(e.what()).find("newer version of the service"), std::string::npos) << e.what();
    }
  }
  // The refused migration left no transaction open on the store's connection.
  store_->createAccount("After", "hash-after");
  EXPECT_EQ(store_->accounts().size(), 1u);
}

TEST_P(StoreTest, AccountsAreCreatedListedFoundDisabledAndRotated) {
  auto first = store_->createAccount("North Painting", "hash-north");
  auto second = store_->createAccount("South Roofing", "hash-south");
  EXPECT_NE(first.id, second.id);
  EXPECT_EQ(first.name, "North Painting");
  EXPECT_FALSE(first.disabled);
  EXPECT_GT(first.created, 1'600'000'000);

  auto listed = store_->accounts();
  ASSERT_EQ(listed.size(), 2u);
  std::set<std::string> ids{listed[0].id, listed[1].id};
  EXPECT_EQ(ids, (std::set<std::string>{first.id, second.id}));

  auto found = store_->accountByKeyHash("hash-south");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->id, second.id);
  EXPECT_EQ(found->name, "South Roofing");
  EXPECT_EQ(found->created, second.created);
  EXPECT_FALSE(store_->accountByKeyHash("hash-nobody"));

  EXPECT_TRUE(store_->disableAccount(first.id));
  EXPECT_TRUE(store_->accountByKeyHash("hash-north")->disabled);
  EXPECT_FALSE(store_->accountByKeyHash("hash-south")->disabled);
  EXPECT_FALSE(store_->disableAccount("c-no-such-account"));

  EXPECT_TRUE(store_->setKeyHash(second.id, "hash-south-2"));
  EXPECT_FALSE(store_->accountByKeyHash("hash-south"));
  ASSERT_TRUE(store_->accountByKeyHash("hash-south-2"));
  EXPECT_EQ(store_->accountByKeyHash("hash-south-2")->id, second.id);
  EXPECT_FALSE(store_->setKeyHash("c-no-such-account", "hash-x"));

  // Seen from another store on the same database, as another process would.
  auto other = database_->open();
  EXPECT_EQ(other->accountByKeyHash("hash-south-2")->id, second.id);
  EXPECT_TRUE(other->accountByKeyHash("hash-north")->disabled);
}

TEST_P(StoreTest, CompanyIdsAreDistinctAndUrlSafe) {
  std::set<std::string> ids;
  for (int i = 0; i < 50; ++i) {
    auto account = store_->createAccount("Company", "hash-" + std::to_string(i));
    EXPECT_TRUE(std::regex_match(account.id, std::regex("c[A-Za-z0-9_-]{16}"))) << account.id;
    ids.insert(account.id);
  }
  EXPECT_EQ(ids.size(), 50u);
}

TEST_P(StoreTest, ASecondAccountWithTheSameKeyHashIsRefused) {
  store_->createAccount("First", "same-hash");
  EXPECT_THROW(store_->createAccount("Second", "same-hash"), StoreError);
  ASSERT_EQ(store_->accounts().size(), 1u);
  EXPECT_EQ(store_->accountByKeyHash("same-hash")->name, "First");
}

TEST_P(StoreTest, TextIsStoredVerbatim) {
  const std::vector<std::string> texts = {
      "O'Brien & Sons \"Painting\"",
      "'); DROP TABLE accounts; --",
      "Robert'); DELETE FROM devices WHERE ('1'='1",
      "$1 ?1 :name @name %s \\x00 \\' \\\\",
      "Żółw Dachy — 屋根 🏠",
      "  leading and trailing spaces  ",
      "line one\nline two\ttab",
      std::string(2000, 'x'),
  };
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const auto& text = texts[i];
    auto account = store_->createAccount(text, "hash " + text);
    EXPECT_EQ(account.name, text);
    auto found = store_->accountByKeyHash("hash " + text);
    ASSERT_TRUE(found) << text;
    EXPECT_EQ(found->name, text);
    store_->touchDevice(account.id, text, 5);
    auto devices = store_->devices(account.id);
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0].id, text);
  }
  EXPECT_EQ(store_->accounts().size(), texts.size());
}

TEST_P(StoreTest, ADevicesFirstCallIsRecordedAndLaterCallsMoveLastSeen) {
  auto account = store_->createAccount("Devices", "hash-d");
  auto otherAccount = store_->createAccount("Other", "hash-o");
  const std::int64_t t0 = 1'700'000'000'000;

  store_->touchDevice(account.id, "laptop", t0);
  // Recorded when the call returns: another store sees it at once.
  auto seen = database_->open()->devices(account.id);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].id, "laptop");
  EXPECT_EQ(seen[0].firstSeen, t0);
  EXPECT_EQ(seen[0].lastSeen, t0);

  store_->touchDevice(account.id, "laptop", t0 + 5 * 60'000);
  store_->touchDevice(account.id, "laptop", t0 + 60'000);  // an older clock never moves it back
  store_->touchDevice(account.id, "phone", t0 + 1000);
  store_->touchDevice(otherAccount.id, "laptop", t0 + 2000);

  auto devices = store_->devices(account.id);
  ASSERT_EQ(devices.size(), 2u);
  EXPECT_EQ(devices[0].id, "laptop");
  EXPECT_EQ(devices[0].firstSeen, t0);
  EXPECT_EQ(devices[0].lastSeen, t0 + 5 * 60'000);
  EXPECT_EQ(devices[1].id, "phone");
  EXPECT_EQ(devices[1].firstSeen, t0 + 1000);
  ASSERT_EQ(store_->devices(otherAccount.id).size(), 1u);
  EXPECT_EQ(store_->devices(otherAccount.id)[0].firstSeen, t0 + 2000);
  EXPECT_TRUE(store_->devices("c-no-such-account").empty());
}

TEST_P(StoreTest, ADeviceOfNoAccountIsRefused) {
  EXPECT_THROW(store_->touchDevice("c-no-such-account", "laptop", 1), StoreError);
}

TEST_P(StoreTest, ATokenBucketEmptiesAndRefillsWithTime) {
  const std::int64_t t0 = 1'700'000'000'000;
  // Three tokens, one more a second.
  auto take = [&](std::int64_t at) { return store_->takeToken("acct", 1.0, 3.0, at); };
  EXPECT_TRUE(take(t0));
  EXPECT_TRUE(take(t0));
  EXPECT_TRUE(take(t0));
  EXPECT_FALSE(take(t0));
  EXPECT_FALSE(take(t0 + 500));  // half a token
  EXPECT_TRUE(take(t0 + 1000));  // the half and another half
  EXPECT_FALSE(take(t0 + 1000));
  EXPECT_FALSE(take(t0 - 60'000));  // a clock behind the last take adds nothing
  EXPECT_TRUE(take(t0 + 2000));
  // A long pause refills up to the burst, no further.
  int taken = 0;
  while (take(t0 + 3'600'000)) ++taken;
  EXPECT_EQ(taken, 3);
  // Buckets are counted apart, and a refused take does not spend the next one.
  EXPECT_TRUE(store_->takeToken("other", 1.0, 1.0, t0));
  EXPECT_FALSE(store_->takeToken("other", 1.0, 1.0, t0));
  EXPECT_FALSE(store_->takeToken("other", 1.0, 1.0, t0 + 999));
  EXPECT_TRUE(store_->takeToken("other", 1.0, 1.0, t0 + 1000));
}

// A signed-in call's one visit: each step only when the ones before it
// passed, the address's tries read but never charged, and the device
// recorded only for a call that was let through.
TEST_P(StoreTest, SignInChecksAddressKeyAccountAndBucketInTurn) {
  const std::int64_t t0 = 1'700'000'000'000;
  auto on = store_->createAccount("On Painting", "hash-on");
  auto off = store_->createAccount("Off Painting", "hash-off");
  ASSERT_TRUE(store_->disableAccount(off.id));
  const SignInLimits limits{1.0, 2.0, 1.0, 2.0};
  struct Step {
    const char* what;
    std::string address, hash, device;
    std::int64_t at;
    SignInOutcome outcome;
    std::string account;
  };
  const Step steps[] = {
      {"unknown key", "10.0.0.1", "hash-nobody", "laptop", t0, SignInOutcome::UnknownKey, ""},
      {"switched off", "10.0.0.1", "hash-off", "laptop", t0, SignInOutcome::Disabled, off.id},
      {"first of the burst", "10.0.0.1", "hash-on", "laptop", t0, SignInOutcome::SignedIn, on.id},
      {"second of the burst", "10.0.0.2", "hash-on", "laptop", t0, SignInOutcome::SignedIn, on.id},
      {"account over its limit", "10.0.0.1", "hash-on", "phone", t0, SignInOutcome::AccountBusy, on.id},
      {"a token back a second later", "10.0.0.1", "hash-on", "laptop", t0 + 1000, SignInOutcome::SignedIn,
       on.id},
  };
  for (const auto& step : steps) {
    SignIn signIn = store_->signIn(step.address, step.hash, step.device, limits, step.at);
    EXPECT_EQ(signIn.outcome, step.outcome) << step.what;
    EXPECT_EQ(signIn.account ? signIn.account->id : "", step.account) << step.what;
  }
  EXPECT_EQ(store_->signIn("10.0.0.1", "hash-on", "laptop", limits, t0 + 2000).account->name, "On Painting");

  // None of that charged the address: its two tries are still there, and
  // once they are spent even the right key is held back, from that address
  // only.
  EXPECT_TRUE(store_->takeToken(addressBucket("10.0.0.1"), 1.0, 2.0, t0 + 2000));
  EXPECT_TRUE(store_->takeToken(addressBucket("10.0.0.1"), 1.0, 2.0, t0 + 2000));
  SignIn held = store_->signIn("10.0.0.1", "hash-on", "laptop", limits, t0 + 2500);
  EXPECT_EQ(held.outcome, SignInOutcome::AddressBusy);
  EXPECT_FALSE(held.account);
  EXPECT_EQ(store_->signIn("10.0.0.3", "hash-on", "laptop", limits, t0 + 3000).outcome,
            SignInOutcome::SignedIn);

  // The phone was turned away, so it was never seen; the laptop was seen at
  // its first call and again only once a minute had passed.
  store_->signIn("10.0.0.3", "hash-on", "laptop", limits, t0 + 61'000);
  auto devices = store_->devices(on.id);
  ASSERT_EQ(devices.size(), 1u);
  EXPECT_EQ(devices[0].id, "laptop");
  EXPECT_EQ(devices[0].firstSeen, t0);
  EXPECT_EQ(devices[0].lastSeen, t0 + 61'000);
  store_->signIn("10.0.0.3", "hash-on", "laptop", limits, t0 + 62'000);
  EXPECT_EQ(store_->devices(on.id)[0].lastSeen, t0 + 61'000);
}

// The property several service processes rely on: threads on two stores of
// one database, racing for one bucket, take exactly its burst between them.
TEST_P(StoreTest, RacingStoresShareOneBucket) {
  constexpr int kBurst = 37;
  auto second = database_->open();
  std::atomic<int> granted = 0;
  std::atomic<int> failures = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    Store& store = t % 2 ? *second : *store_;
    threads.emplace_back([&] {
      for (int i = 0; i < 20; ++i) {
        try {
          if (store.takeToken("shared", 0.0, kBurst, 1'700'000'000'000)) ++granted;
        } catch (const StoreError&) {
          ++failures;
        }
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(granted, kBurst);
}

// Writers on two stores of one file meet SQLite's lock; none of them may see
// "database is locked".
TEST_P(StoreTest, ConcurrentWritersOnTwoStoresAllSucceed) {
  auto second = database_->open();
  auto account = store_->createAccount("Busy", "hash-busy");
  std::atomic<int> failures = 0;
  std::vector<std::string> errors(6);
  std::vector<std::thread> threads;
  for (int t = 0; t < 6; ++t) {
    Store& store = t % 2 ? *second : *store_;
    threads.emplace_back([&, t] {
      for (int i = 0; i < 40; ++i) {
        try {
          auto suffix = std::to_string(t) + "-" + std::to_string(i);
          store.touchDevice(account.id, "device-" + suffix, 1000 + i);
          store.createAccount("Account " + suffix, "hash-" + suffix);
          store.takeToken("bucket-" + std::to_string(t), 1, 100, 1000);
        } catch (const StoreError& e) {
          ++failures;
          errors[static_cast<std::size_t>(t)] = e.what();
        }
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(failures, 0) << errors[0] << errors[1] << errors[2] << errors[3] << errors[4] << errors[5];
  EXPECT_EQ(store_->devices(account.id).size(), 240u);
  EXPECT_EQ(second->accounts().size(), 241u);
}

TEST_P(StoreTest, CloseWaitsForCallsAndRefusesLaterOnes) {
  auto account = store_->createAccount("Closing", "hash-close");
  std::atomic<bool> stop = false;
  std::atomic<int> done = 0;
  std::thread caller([&] {
    try {
      while (!stop) {
        store_->touchDevice(account.id, std::to_string(done), 1);
        ++done;
      }
    } catch (const StoreError&) {
      // The store closed under it: the expected end of the loop.
    }
  });
  while (done < 5) std::this_thread::yield();
  store_->close();
  stop = true;
  caller.join();
  EXPECT_THROW(store_->accounts(), StoreError);
  store_->close();
  // Every call that returned was kept.
  EXPECT_GE(database_->open()->devices(account.id).size(), static_cast<std::size_t>(done));
}

}  // namespace
}  // namespace qv::service
