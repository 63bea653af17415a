#include <benchmark/benchmark.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "foundation/json_text.h"
#include "records/job_blank.h"
#include "records/records_read.h"
#include "shell/library_kept.h"

namespace qv {
namespace {

// Joined by appending: GCC 12 misreads "literal" + std::string as an overlapping copy.
std::string cat(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view p : parts) out.append(p);
  return out;
}

const Json kEnv = {{"now", 1730000000000LL}, {"today", "2024-10-26"}, {"random", {0.1, 0.5, 0.99, 0}}};

// About 5 kB of JSON, as a priced, sold room-trade job with invoices is.
Json realisticJob(int i, Moment& m) {
  Json job = Records::commonBlank(i % 3 == 0 ? "exterior" : (i % 3 == 1 ? "paint" : "tile"), m);
  job["customer"] = cat({"Customer ", std::to_string(i)});
  job["phone"] = cat({"(907) 555-0", std::to_string(100 + i % 900)});
  job["address"] = cat({std::to_string(i), " Spruce Street, Anchorage AK"});
  job["notes"] = {{"timeline", "Before the end of June"}, {"colors", "SW 7005 Pure White"}};
  Json rooms = Json::array();
  for (int r = 0; r < 18; ++r) {
    rooms.push_back({{"name", cat({"Room ", std::to_string(r)})},
                     {"L", 12.5 + r},
                     {"W", "10"},
                     {"H", 8},
                     {"walls", "P1"},
                     {"ceil", "P3"},
                     {"trim", "P4"},
                     {"doors", r % 3},
                     {"win", 2},
                     {"closet", "N"},
                     {"prep", "Normal"},
                     {"_copied", ""}});
  }
  job["rooms"] = std::move(rooms);
  Json answers = Json::object();
  for (int a = 0; a < 30; ++a) answers[cat({"q", std::to_string(a)})] = a % 2 ? Json("Y") : Json(a * 1.25);
  job["answers"] = std::move(answers);
  Json invoices = Json::array();
  for (int n = 0; n < 3; ++n) {
    invoices.push_back({{"no", 1001 + n},
                        {"date", cat({"2024-06-0", std::to_string(n + 1)})},
                        {"amount", 1234.56 * n},
                        {"status", "paid"},
                        {"lines", Json::array({{{"desc", "Deposit"}, {"amt", 400}}})}});
  }
  job["invoices"] = std::move(invoices);
  job["status"] = "Sold";
  // Saved by an older version: completion has work to do.
  job["notes"].erase("budget");
  job.erase("bought");
  return job;
}

Json realisticJobs() {
  Moment m = Moment::from(kEnv);
  Json jobs = Json::array();
  for (int i = 0; i < 2000; ++i) jobs.push_back(realisticJob(i, m));
  return jobs;
}

void BM_CompleteTwoThousandJobs(benchmark::State& state) {
  const Json jobs = realisticJobs();
  state.counters["json_MB"] = static_cast<double>(writeJson(jobs).size()) / 1e6;
  for (auto _ : state) {
    // The saved list is moved into completion at start; copying it here is
    // the benchmark's own cost, so it stays outside the timing.
    state.PauseTiming();
    Json saved = jobs;
    Moment m = Moment::from(kEnv);
    state.ResumeTiming();
    benchmark::DoNotOptimize(Records::completeJobs(std::move(saved), m));
  }
}
BENCHMARK(BM_CompleteTwoThousandJobs)->Unit(benchmark::kMillisecond);

// The start-up call as the browser makes it: JSON text in, JSON text out.
void BM_ReadAllFromText(benchmark::State& state) {
  const std::string args = cat({"[", writeJson(Json{{"jobs", realisticJobs()}}), ",", writeJson(kEnv), "]"});
  for (auto _ : state) {
    const Json read = *readJson(args).value;
    benchmark::DoNotOptimize(writeJson(Records::readAll(read[0], read[1])));
  }
}
BENCHMARK(BM_ReadAllFromText)->Unit(benchmark::kMillisecond);

// Start-up as it is now: the saved list's text, saved complete, scanned and
// kept for the library; only jobs that need completion are built.
void BM_ReadSavedJobsText(benchmark::State& state) {
  Moment m = Moment::from(kEnv);
  const Json text = writeJson(Records::completeJobs(realisticJobs(), m));
  for (auto _ : state) benchmark::DoNotOptimize(Shell::readJobsText(text, kEnv));
}
BENCHMARK(BM_ReadSavedJobsText)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv
