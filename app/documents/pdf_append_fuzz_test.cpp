// Appended files are outside input. Small real files, mutated at random with
// a fixed seed, must never crash, hang or leak the reader (scripts/test runs
// this under AddressSanitizer too), and whatever is built must stay a
// well-formed file.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "documents/pdf.h"
#include "documents/pdf_test_support.h"

namespace qv {
namespace {

// Applies one to four random edits: overwrite a byte, insert a syntax token, erase up to 40 bytes,
// insert a copy of up to 200 bytes from elsewhere in the string, or truncate. Edits stop early
// once the string is empty.
std::string mutate(std::string s, std::mt19937& rng) {
  static const std::string tokens[] = {"(",
                                       ")",
                                       "<<",
                                       ">>",
                                       "[",
                                       "]",
                                       "/",
                                       "%",
                                       " R",
                                       " obj",
                                       "endobj",
                                       "stream\n",
                                       "endstream",
                                       "trailer",
                                       "/Type /Page",
                                       "/Kids [",
                                       "/Length 99999999999 ",
                                       "/Type /ObjStm",
                                       "-1",
                                       "\\",
                                       "0 0 R",
                                       "4294967296 0 R",
                                       "\r"};
  const auto pick = [&](size_t n) {
    // pick(n) is uniform over 0..n-1, and it returns 0 for n = 0 instead of building a
    // distribution with an empty range.
    return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(rng);
  };
  const int edits = 1 + static_cast<int>(pick(4));
  for (int e = 0; e < edits && !s.empty(); ++e) {
    const size_t at = pick(s.size());
    switch (pick(5)) {
      case 0: s[at] = static_cast<char>(pick(256)); break;
      case 1: s.insert(at, tokens[pick(std::size(tokens))]); break;
      case 2: s.erase(at, 1 + pick(40)); break;
      case 3: s.insert(at, s.substr(pick(s.size()), 1 + pick(200))); break;
      default: s.resize(at); break;
    }
  }
  return s;
}

TEST(PdfAppendFuzz, MutatedFilesAreAppendedOrRefusedSafely) {
  const Json model{{"blocks", Json::array({Json{{"t", "p"}, {"text", "Cover"}}})}};
  const std::vector<std::string> seeds = {
      pdftest::fixture("drawing.pdf"), pdftest::fixture("drawing-objstm.pdf"),
      pdftest::fixture("drawing-encrypted.pdf"), Pdf::build(pdftest::proposal()).bytes};
  // A fixed seed gives the same 3000 cases on every run, so a failing "case i" can be reproduced.
  std::mt19937 rng(20261215);
  size_t appended = 0;
  size_t refused = 0;
  for (int i = 0; i < 3000; ++i) {
    // The seed files are used in turn, by i modulo 4.
    const std::string file = mutate(seeds[static_cast<size_t>(i) % seeds.size()], rng);
    const bool can = Pdf::canAppend(file);
    const Pdf::Built built = Pdf::build(model, {file});
    // With exactly one file appended, build's done flag must match what canAppend says for the
    // same bytes.
    ASSERT_EQ(built.done, std::vector<bool>{can}) << "case " << i;
    // Whether the file was taken or refused, the output's cross-reference must still match its
    // objects.
    ASSERT_TRUE(pdftest::xrefConsistent(built.bytes)) << "case " << i;
    (can ? appended : refused) += 1;
  }
  // Both ways out were taken, so the mutations reached past the first checks.
  EXPECT_GT(appended, 100u);
  EXPECT_GT(refused, 100u);
}

}  // namespace
}  // namespace qv
