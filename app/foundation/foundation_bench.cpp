/*
 * Times length parsing, a table call by index, and number-to-text conversion.
 */
#include <benchmark/benchmark.h>

#include "foundation/function_table.h"
#include "foundation/json_text.h"
#include "foundation/measure.h"
#include "foundation/number_text.h"

namespace qv {
namespace {

void BM_ParseLengthFeetInches(benchmark::State& state) {
  const Json text = "12' 6 1/2\"";
  const Json unit = "ft";
  // Times a feet, inches and fraction text, for comparison with the plain decimal below.
  for (auto _ : state) benchmark::DoNotOptimize(Measure::parseLength(text, unit));
}
BENCHMARK(BM_ParseLengthFeetInches);

void BM_ParseLengthPlain(benchmark::State& state) {
  const Json text = "12.5";
  const Json unit = "ft";
  for (auto _ : state) benchmark::DoNotOptimize(Measure::parseLength(text, unit));
}
BENCHMARK(BM_ParseLengthPlain);

void BM_TableCallParseLength(benchmark::State& state) {
  const FunctionTable& t = coreTable();
  // The index is found once outside the loop, so each iteration times argument parsing, the call
  // and the writing of its answer, not the name lookup.
  const int index = t.find("Measure.parseLength");
  for (auto _ : state) benchmark::DoNotOptimize(t.callAt(index, R"(["12' 6\"","ft"])"));
}
BENCHMARK(BM_TableCallParseLength);

void BM_NumberTextCents(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(numberText((++i % 100000) / 100.0));
}
BENCHMARK(BM_NumberTextCents);

void BM_NumberTextSeventeenDigits(benchmark::State& state) {
  int i = 0;
  // Thirds never end as decimals, so most of these values need long digit strings, unlike the
  // two-decimal cents values above.
  for (auto _ : state) benchmark::DoNotOptimize(numberText(++i / 3.0));
}
BENCHMARK(BM_NumberTextSeventeenDigits);

}  // namespace
}  // namespace qv
