// The one store visit every authenticated request makes (signIn: the
// address's tries, the account by its key hash, a token from the account's
// bucket, the device seen), per engine, from several threads at once as the
// service's pool calls them.
// The PostgreSQL figures need a cluster:
//   node service/store/test_support/postgres_cluster.mjs run --
//   build/native/service/store/qvservice_store_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <mutex>

#include "store/store.h"
#include "store/test_support/test_database.h"

namespace qv::service {
namespace {
using testing::Engine;
using testing::TestDatabase;

struct Fixture {
  std::unique_ptr<TestDatabase> database;
  std::unique_ptr<Store> store;
  Account account;
};

Fixture& fixture(Engine engine) {
  static std::mutex mutex;
  static std::unique_ptr<Fixture> fixtures[2];
  std::lock_guard lock(mutex);
  auto& slot = fixtures[engine == Engine::kSqlite ? 0 : 1];
  if (!slot) {
    slot = std::make_unique<Fixture>();
    slot->database = std::make_unique<TestDatabase>(engine);
    slot->store = slot->database->open();
    slot->store->migrate();
    slot->account = slot->store->createAccount("Bench Painting", "bench-key-hash");
  }
  return *slot;
}

void authenticatedCall(benchmark::State& state, Engine engine) {
  Fixture* shared = nullptr;
  try {
    shared = &fixture(engine);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    for (auto _ : state) {
    }
    return;
  }
  Store& store = *shared->store;
  const std::string device = "device-" + std::to_string(state.thread_index());
  std::vector<double> latencies;
  latencies.reserve(1 << 16);
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    auto nowMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
    benchmark::DoNotOptimize(store.signIn("127.0.0.1", "bench-key-hash", device, {1, 30, 1e9, 1e9}, nowMs));
    latencies.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(latencies.begin(), latencies.end());
  auto at = [&](double share) { return latencies[static_cast<std::size_t>(share * (latencies.size() - 1))]; };
  state.counters["calls/s"] =
      benchmark::Counter(static_cast<double>(latencies.size()), benchmark::Counter::kIsRate);
  state.counters["p50_us"] = benchmark::Counter(at(0.5), benchmark::Counter::kAvgThreads);
  state.counters["p99_us"] = benchmark::Counter(at(0.99), benchmark::Counter::kAvgThreads);
}

BENCHMARK_CAPTURE(authenticatedCall, SQLite, Engine::kSqlite)
    ->ThreadRange(1, 64)
    ->UseRealTime()
    ->MinTime(2.0);
BENCHMARK_CAPTURE(authenticatedCall, PostgreSQL, Engine::kPostgres)
    ->ThreadRange(1, 64)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace
}  // namespace qv::service
