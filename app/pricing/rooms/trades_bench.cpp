#include <benchmark/benchmark.h>

#include "foundation/answer_bench.h"
#include "pricing/price.h"
#include "pricing/rooms/trades.h"
#include "records/settings.h"

namespace qv {
namespace {

// A whole house of fifteen rooms with the usual picks, doors, windows, a
// few accent walls, closets and specialty items, priced with settings as a
// company keeps them.
Json fifteenRooms() {
  Json rooms = Json::array();
  for (int i = 0; i < 15; ++i) {
    Json r = {{"name", "Room " + std::to_string(i + 1)},
              {"L", 10 + i % 6},
              {"W", 9 + i % 4},
              {"H", i % 5 == 0 ? 10 : 8},
              {"wallp", i % 3 == 0 ? "P5" : "P1"},
              {"accp", i % 4 == 0 ? "P2" : ""},
              {"accn", i % 4 == 0 ? 1 : 0},
              {"ceilp", "P3"},
              {"trimp", "P4"},
              {"doors", 1 + i % 2},
              {"wins", i % 3},
              {"closets", i % 2}};
    if (i == 3) r["wallpaper"] = 140;
    if (i == 7) r["caulk"] = 60;
    rooms.push_back(std::move(r));
  }
  return {{"id", "job-bench"},
          {"trade", "paint"},
          {"status", "Estimate"},
          {"sold", {{"option", "Better"}}},
          {"rooms", std::move(rooms)},
          {"answers", {{"year", 1972}, {"cabs", 12}, {"f_prep", "Heavy (lots of patching / glossy)"}}},
          {"paints", {{{"price", 52}}, {}, {{"price", 38}}}},
          {"overrides", Json::object()},
          {"discount", 0}};
}

void TradesEstimate(benchmark::State& state) {
  const Json job = fifteenRooms();
  const Json settings = Records::settingsFrom(Json::object());
  timeAnswers(state, [&] { return Trades::estimate(job, settings); });
}
BENCHMARK(TradesEstimate)->Unit(benchmark::kMicrosecond);

void PriceEstimateFifteenRooms(benchmark::State& state) {
  const Json job = fifteenRooms();
  const Json settings = Records::settingsFrom(Json::object());
  const Json env = {{"today", "2026-11-13"}, {"project", nullptr}};
  timeAnswers(state, [&] { return Price::estimate(job, settings, env); });
}
BENCHMARK(PriceEstimateFifteenRooms)->Unit(benchmark::kMicrosecond);

// The yardstick the figures above are read against on a shared machine: a
// fixed chain of 10,000 dependent multiply-adds, about what one estimate's
// arithmetic amounts to once nothing else is in the way.
void TradesReferenceArithmetic(benchmark::State& state) {
  for (auto _ : state) {
    double x = 1;
    for (int i = 0; i < 10000; ++i) {
      x = x * 0.999999 + 1e-6;
      benchmark::DoNotOptimize(x);
    }
  }
}
BENCHMARK(TradesReferenceArithmetic)->Unit(benchmark::kMicrosecond);

// What the room steps call on every keystroke.
void TradesScreenStateFifteenRooms(benchmark::State& state) {
  const Json job = fifteenRooms();
  const Json settings = Records::settingsFrom(Json::object());
  const Json env = {{"today", "2026-11-13"}, {"project", nullptr}};
  timeAnswers(state, [&] { return Trades::screenState(job, settings, env); });
}
BENCHMARK(TradesScreenStateFifteenRooms)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qv
