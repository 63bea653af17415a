/*
 * Times Pdf::build with Google Benchmark on two inputs: the sample proposal with its photo blocks
 * removed, and a one-paragraph model that appends a generated fifty-page vector drawing set. Each
 * case builds its input once outside the timed loop and reports sizes as counters. The drawing
 * case builds once more after timing so it can count the pages in the result.
 */
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "documents/pdf.h"
#include "foundation/json_text.h"

namespace {

// The sample proposal without its photos: three Letter pages with the logo
// and a 40-row table.
qv::Json threePages() {
  std::ifstream in(std::string(QV_SOURCE_DIR) + "/app/documents/testdata/proposal.json");
  std::ostringstream s;
  s << in.rdbuf();
  qv::Json model = qv::readJson(s.str()).value.value();
  qv::Json blocks = qv::Json::array();
  for (const qv::Json& b : model["blocks"]) {
    // Every block whose kind is "photos" is dropped, and the others keep their order.
    if (b["t"] != "photos") blocks.push_back(b);
  }
  model["blocks"] = blocks;
  return model;
}

// A drawing set as the designers write it: pages of vector lines and labels
// sharing one font through the page tree.
std::string drawingSet(int pages) {
  std::string out =
      "%PDF-1.4\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n2 0 obj\n<< /Type /Pages /Kids [";
  // Page i is object 4 + 2i and its content stream is 5 + 2i. For 50 pages the kids are 4, 6, ...
  // 102 and the streams are 5 ... 103, after the catalog (1), the tree (2) and the font (3).
  for (int i = 0; i < pages; ++i) out += std::to_string(4 + 2 * i) + " 0 R ";
  out += "] /Count " + std::to_string(pages) +
         " /MediaBox [0 0 1224 792] /Resources << /Font << /F 3 0 R >> >> >>\nendobj\n"
         "3 0 obj\n<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>\nendobj\n";
  for (int i = 0; i < pages; ++i) {
    std::string content;
    for (int k = 0; k < 400; ++k) {
      // Multiplication binds before %, so x stays in 20..1199 and y stays in 20..769, inside the
      // 1224 by 792 box. For example, k = 200 moves to 620 670.
      content += std::to_string(20 + k * 3 % 1180) + " " + std::to_string(20 + k * 7 % 750) + " m " +
                 std::to_string(40 + k * 5 % 1150) + " " + std::to_string(30 + k * 11 % 740) + " l S\n";
    }
    content += "BT /F 14 Tf 1000 40 Td (Sheet A-" + std::to_string(i + 1) + ") Tj ET";
    out += std::to_string(4 + 2 * i) + " 0 obj\n<< /Type /Page /Parent 2 0 R /Contents " +
           std::to_string(5 + 2 * i) + " 0 R >>\nendobj\n" + std::to_string(5 + 2 * i) +
           " 0 obj\n<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content +
           "\nendstream\nendobj\n";
  }
  // The set ends with a trailer naming the catalog and has no cross-reference table.
  return out + "trailer\n<< /Root 1 0 R >>\n%%EOF\n";
}

void BM_PdfBuildThreePages(benchmark::State& state) {
  const qv::Json model = threePages();
  size_t bytes = 0;
  for (auto _ : state) {
    const qv::Pdf::Built built = qv::Pdf::build(model);
    bytes = built.bytes.size();
    // Keeps the bytes observable so the timed build is not optimised away. The bytes variable
    // holds only the last size, which is reported after the loop.
    benchmark::DoNotOptimize(built.bytes.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PdfBuildThreePages)->Unit(benchmark::kMicrosecond);

void BM_PdfAppendFiftyPageDrawingSet(benchmark::State& state) {
  const qv::Json model{{"blocks", qv::Json::array({qv::Json{{"t", "p"}, {"text", "Drawings follow."}}})}};
  const std::string set = drawingSet(50);
  for (auto _ : state) {
    const qv::Pdf::Built built = qv::Pdf::build(model, {set});
    benchmark::DoNotOptimize(built.bytes.data());
  }
  const std::string out = qv::Pdf::build(model, {set}).bytes;
  size_t pages = 0;
  // Each page dictionary in the result names object 2 as its parent, so counting this marker
  // counts pages. Searching again from at + 1 finds the next marker without counting any twice.
  for (size_t at = out.find("/Parent 2 0 R"); at != std::string::npos; at = out.find("/Parent 2 0 R", at + 1))
    ++pages;
  state.counters["set_bytes"] = static_cast<double>(set.size());
  state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(BM_PdfAppendFiftyPageDrawingSet)->Unit(benchmark::kMicrosecond);

}  // namespace
