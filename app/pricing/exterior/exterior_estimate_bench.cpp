#include <benchmark/benchmark.h>

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "foundation/answer_bench.h"
#include "foundation/function_table.h"
#include "foundation/json_text.h"
#include "pricing/exterior/exterior_estimate.h"
#include "pricing/exterior/listing_reader.h"
#include "records/settings.h"

namespace qv {
namespace {

Json side(const char* name, Json len, Json h, Json gb, Json gr, Json win, Json door) {
  return {{"name", name}, {"len", len}, {"h", h}, {"gb", gb}, {"gr", gr}, {"win", win}, {"door", door}};
}

// A measured two-story house with the usual answers, and settings as a
// company keeps them (the rest read as the shipped values).
Json measuredJob() {
  return {
      {"listing",
       {{"living", 2150},
        {"stories", 2},
        {"year", 1972},
        {"siding", "Cedar lap"},
        {"address", "1432 Spruce Ridge Rd"}}},
      {"details",
       {{"garage", "Attached"}, {"stalls", 2}, {"roof", "Gable"}, {"pitch", 6}, {"shape", "L-shape"}}},
      {"answers",
       {{"prep", "Heavy"},
        {"access", "Normal"},
        {"coats", "2 coats"},
        {"lscr", 0.2},
        {"sprime", 0.05},
        {"shut", 4},
        {"carp", 4}}},
      {"sides",
       {side("Front", 48, 18, 28, 7, 8, 1), side("Rear", 48, 18, "", "", 7, 1),
        side("Left side", 28, 18, 28, 7, 2, 0), side("Right side", 28, 18, "", "", 3, 0),
        side("Garage / addition", 24, 9, 24, 6, 0, 1), side("Other 1", "", "", "", "", "", ""),
        side("Other 2", "", "", "", "", "", "")}},
      {"overrides", Json::object()},
      {"discount", 0},
  };
}

Json companySettings() {
  return {{"location", {{"city", "Anchorage"}, {"state", "AK"}}},
          {"labor",
           {{"crewRates", {{"Primary sub crew", 40}, {"Backup sub crew", 45}}},
            {"hoursPerDay", 10},
            {"crewSize", 2}}},
          {"sched", {{"week", 5}}}};
}

void BM_EstimateMeasuredJob(benchmark::State& state) {
  const Json job = measuredJob();
  const Json settings = companySettings();
  timeAnswers(state, [&] { return Engine::estimate(job, settings); });
}
BENCHMARK(BM_EstimateMeasuredJob);

// The same job priced with the settings record as the browser keeps it:
// completed, so it carries every group of the rate book, factors and tiers.
void BM_EstimateMeasuredJobFullSettings(benchmark::State& state) {
  const Json job = measuredJob();
  const Json settings = Records::settingsFrom(companySettings());
  timeAnswers(state, [&] { return Engine::estimate(job, settings); });
}
BENCHMARK(BM_EstimateMeasuredJobFullSettings);

// A keystroke's whole cost in the core: the call through the table with
// the arguments already read, the answer written as text.
void timeTableCall(benchmark::State& state, const char* name, const Json& settings,
                   std::span<const std::string> leave = {}) {
  const FunctionTable& t = coreTable();
  const int index = t.find(name);
  const Json job = measuredJob();
  const Json env = {{"today", "2026-11-13"}, {"project", nullptr}};
  const std::array<const Json*, 3> args{&job, &settings, &env};
  const size_t arity = std::string_view(name) == "Engine.estimate" ? 2 : 3;
  for (auto _ : state) {
    CallResult r = t.callWith(index, std::span<const Json* const>(args.data(), arity), leave);
    benchmark::DoNotOptimize(r.text.data());
  }
}

void BM_EstimateAnswerText(benchmark::State& state) {
  timeTableCall(state, "Engine.estimate", companySettings());
}
BENCHMARK(BM_EstimateAnswerText);

void BM_EstimateAnswerTextFullSettings(benchmark::State& state) {
  timeTableCall(state, "Engine.estimate", Records::settingsFrom(companySettings()));
}
BENCHMARK(BM_EstimateAnswerTextFullSettings);

// What the exterior screen calls per keystroke: its live parts, without the
// estimate they don't draw.
void BM_ScreenLiveFullSettings(benchmark::State& state) {
  const std::array<std::string, 1> leave{"est"};
  timeTableCall(state, "Engine.screenState", Records::settingsFrom(companySettings()), leave);
}
BENCHMARK(BM_ScreenLiveFullSettings);

// The reference the figures above are read against on a shared machine: a
// fixed amount of plain arithmetic, which no change to the engine moves.
void BM_ArithmeticReference(benchmark::State& state) {
  for (auto _ : state) {
    double x = 1;
    for (int i = 0; i < 1000; ++i) {
      x = x * 1.0000001 + 0.5;
      benchmark::DoNotOptimize(x);
    }
  }
}
BENCHMARK(BM_ArithmeticReference);

void BM_ParseListing(benchmark::State& state) {
  const Json text =
      "Address: 1432 Spruce Ridge Rd\nYear Built: 1972\nLiving Area: 2,150 sq ft\nStories: 2\nSiding: Cedar";
  for (auto _ : state) benchmark::DoNotOptimize(Engine::parseListing(text));
}
BENCHMARK(BM_ParseListing);

}  // namespace
}  // namespace qv
