#include <benchmark/benchmark.h>

#include "foundation/arithmetic_floor.h"

namespace qv {
namespace {

// The reference the other figures are read against (scripts/bench).
void ArithmeticFloor(benchmark::State& state) {
  double seed = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(seed);
    benchmark::DoNotOptimize(arithmeticFloor(seed));
  }
}
BENCHMARK(ArithmeticFloor);

}  // namespace
}  // namespace qv
