#pragma once

#include <benchmark/benchmark.h>

#include "foundation/json.h"
#include "foundation/json_release.h"

namespace qv {

// Times `call` as a keystroke costs it through the function table: the
// answer made, then dropped as the table drops it.
template <typename Call>
void timeAnswers(benchmark::State& state, Call call) {
  for (auto _ : state) {
    Json answer = call();
    benchmark::DoNotOptimize(answer);
    releaseJson(answer);
  }
}

}  // namespace qv
