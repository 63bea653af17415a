#include <benchmark/benchmark.h>

#include "foundation/answer_bench.h"
#include "pricing/exterior/exterior_estimate.h"
#include "pricing/exterior/listing_reader.h"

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

void BM_ParseListing(benchmark::State& state) {
  const Json text =
      "Address: 1432 Spruce Ridge Rd\nYear Built: 1972\nLiving Area: 2,150 sq ft\nStories: 2\nSiding: Cedar";
  for (auto _ : state) benchmark::DoNotOptimize(Engine::parseListing(text));
}
BENCHMARK(BM_ParseListing);

}  // namespace
}  // namespace qv
