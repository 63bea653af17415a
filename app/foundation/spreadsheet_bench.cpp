#include <benchmark/benchmark.h>

#include "foundation/spreadsheet.h"

namespace qv {
namespace {

void BM_ROUND(benchmark::State& state) {
  double x = 2.675;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Engine::ROUND(x, 2));
    x += 0.001;
  }
}
BENCHMARK(BM_ROUND);

void BM_ROUNDUP(benchmark::State& state) {
  double x = 3500.0 / 50;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Engine::ROUNDUP(x));
    x += 0.37;
  }
}
BENCHMARK(BM_ROUNDUP);

}  // namespace
}  // namespace qv
