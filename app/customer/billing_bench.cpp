/*
 * Times with Google Benchmark the billing calls that a redraw of the Invoice step makes: the
 * payment schedule, the job account, the invoice totals and the whole step. The last three run
 * over a sample job loaded from test data, which busyJob pads with many invoices and change
 * orders.
 */
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "customer/billing.h"
#include "customer/billing_screens.h"
#include "foundation/json_text.h"
#include "records/settings.h"

namespace {

using qv::Json;

// Reads the sample file under QV_SOURCE_DIR into one string and parses it, taking the parse
// result's value as it is.
qv::Json sample() {
  std::ifstream in(std::string(QV_SOURCE_DIR) + "/app/documents/testdata/sample_job.json");
  std::ostringstream s;
  s << in.rdbuf();
  return qv::readJson(s.str()).value.value();
}

// A sold job carrying a season's paperwork: 40 invoices, 20 change orders.
Json busyJob(Json job) {
  job["status"] = "Sold";
  job["billing"] = "milestones";
  // Odd-numbered invoices are paid by check and even ones stay unpaid, and only the first four ref
  // the schedule (ms0 to ms3). That way paid, open and schedule-billed invoices are all timed.
  Json invoices = Json::array(), cos = Json::array();
  for (int i = 0; i < 40; ++i) {
    invoices.push_back(
        {{"id", "inv" + std::to_string(i)},
         {"no", std::to_string(1001 + i)},
         {"date", "2026-10-01"},
         {"due", "2026-10-08"},
         {"ref", i < 4 ? "ms" + std::to_string(i) : "custom"},
         {"lines", {{{"desc", "Payment"}, {"amount", 250 + i}, {"tax", 20}}}},
         {"paid", i % 2 ? Json({{"date", "2026-10-05"}, {"method", "Check"}}) : Json(nullptr)}});
  }
  // Every third change order (i = 0, 3, 6, …) stays Draft so that both counted and uncounted ones
  // are walked. Amounts grow 100, 200, … with tax of 8 per 100.
  for (int i = 0; i < 20; ++i) {
    cos.push_back({{"id", "co" + std::to_string(i)},
                   {"no", i + 1},
                   {"status", i % 3 ? "Approved" : "Draft"},
                   {"amount", 100 * (i + 1)},
                   {"tax", 8 * (i + 1)},
                   {"lines", {{{"desc", "Work"}, {"qty", 2}, {"h", 1}, {"m", 10}}}}});
  }
  job["invoices"] = std::move(invoices);
  job["changeOrders"] = std::move(cos);
  return job;
}

void BM_Schedule(benchmark::State& state) {
  // The estimate is empty, so no work-named list applies and the milestones come from the
  // settings' default or the built-in list.
  const Json option = {{"price", 10000}, {"deposit", 4000}};
  const Json job = {{"trade", "exterior"}, {"billing", "milestones"}};
  const Json settings = qv::Records::defaultSettings();
  const Json est = Json::object();
  for (auto _ : state) benchmark::DoNotOptimize(qv::Billing::schedule(option, job, settings, est));
}
BENCHMARK(BM_Schedule)->Unit(benchmark::kMicrosecond);

// The job account over a priced option: what every redraw of the Invoice
// step adds to the estimate.
void BM_JobAccount(benchmark::State& state) {
  const Json s = sample();
  const Json job = busyJob(s["job"]);
  const Json option = {{"price", 10000}, {"deposit", 4000}, {"taxLock", 800}};
  // The option and its tax of 800 are fixed, so only accountOf's walk over the 40 invoices and 20
  // change orders is timed.
  for (auto _ : state) benchmark::DoNotOptimize(qv::Billing::accountOf(job, option, 800, s["settings"]));
}
BENCHMARK(BM_JobAccount)->Unit(benchmark::kMicrosecond);

void BM_InvoiceTotals(benchmark::State& state) {
  const Json s = sample();
  const Json job = busyJob(s["job"]);
  for (auto _ : state) benchmark::DoNotOptimize(qv::Billing::invoiceTotals(job, s["settings"], s["env"]));
}
BENCHMARK(BM_InvoiceTotals)->Unit(benchmark::kMicrosecond);

void BM_InvoiceStep(benchmark::State& state) {
  const Json s = sample();
  const Json job = busyJob(s["job"]);
  for (auto _ : state) benchmark::DoNotOptimize(qv::Billing::invoiceStep(job, s["settings"], s["env"]));
}
BENCHMARK(BM_InvoiceStep)->Unit(benchmark::kMicrosecond);

}  // namespace
