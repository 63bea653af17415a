#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "documents/doc_model.h"
#include "documents/pdf.h"
#include "foundation/json_text.h"

namespace {

qv::Json sampleJob() {
  std::ifstream in(std::string(QV_SOURCE_DIR) + "/app/documents/testdata/sample_job.json");
  std::ostringstream s;
  s << in.rdbuf();
  return qv::readJson(s.str()).value.value();
}

// What the Proposal step and Save PDF cost together: the model (pricing the
// job included), its text and screen forms, and its PDF.
void BM_SampleProposalModelTextPdf(benchmark::State& state) {
  const qv::Json s = sampleJob();
  for (auto _ : state) {
    const qv::Json model = qv::Docs::proposalModel(s["job"], s["settings"], s["env"]);
    benchmark::DoNotOptimize(qv::Docs::docText(model));
    benchmark::DoNotOptimize(qv::Docs::docHTML(model));
    benchmark::DoNotOptimize(qv::Pdf::build(model).bytes);
  }
}
BENCHMARK(BM_SampleProposalModelTextPdf)->Unit(benchmark::kMicrosecond);

}  // namespace
