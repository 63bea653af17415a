/*
 * Measures parseLeadText on three inputs: a realistic e-mail padded to 20 KB, about 1 MB of
 * repeated near-matches, and the same pattern kept just under the 64 KB paste limit. The fixed
 * environment keeps each run's result the same.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "customer/leads/leads.h"

namespace {

using qv::Json;

// Fixed clock and random values, so every iteration parses with the same environment.
const Json kEnv = {{"now", 1780000000000.0}, {"today", "2026-05-28"}, {"random", Json::array({0.5})}};

// A marketplace e-mail padded with its quoted history to 20 KB.
std::string pastedMessage() {
  std::string text =
      "New lead from Dana R. Whitfield\nService: Interior painting\nPhone: 614-555-0182\n"
      "Email: dana.w@example.com\nAddress: 1204 Oak Ridge Dr\nColumbus, OH 43215\n"
      "Details: Three bedrooms and a hallway, about 1,200 sq ft of walls.\n\n";
  while (text.size() < 20 * 1024)
    text +=
        "> On Tue, the customer wrote: we would like the trim done too, and maybe the ceilings in the "
        "upstairs rooms if the price is right. Thanks again for getting back to us so quickly.\n";
  return text;
}

void ParseLeadText20k(benchmark::State& state) {
  const std::string text = pastedMessage();
  // DoNotOptimize keeps the result alive so the parse is not removed as unused work.
  for (auto _ : state) benchmark::DoNotOptimize(qv::Leads::parseLeadText(text, kEnv));
}
BENCHMARK(ParseLeadText20k)->Unit(benchmark::kMicrosecond);

void ParseLeadTextHostileLine1M(benchmark::State& state) {
  // Over the paste limit, so this times the size refusal, not the scanners.
  std::string text;
  while (text.size() < 1024 * 1024) text += "555-55 a@b. 1, sq Name - ";
  for (auto _ : state) benchmark::DoNotOptimize(qv::Leads::parseLeadText(text, kEnv));
}
BENCHMARK(ParseLeadTextHostileLine1M)->Unit(benchmark::kMicrosecond);

// The longest line that is still read, to show what a hostile paste under
// the bound costs.
void ParseLeadTextHostileLine64k(benchmark::State& state) {
  // Stops below 64 KB minus 32; the last 25-byte piece can't push it past the limit, so the full
  // scan runs.
  std::string text;
  while (text.size() < 64 * 1024 - 32) text += "555-55 a@b. 1, sq Name - ";
  for (auto _ : state) benchmark::DoNotOptimize(qv::Leads::parseLeadText(text, kEnv));
}
BENCHMARK(ParseLeadTextHostileLine64k)->Unit(benchmark::kMicrosecond);

}  // namespace
