// A contractor can append any file that claims to be a PDF to a proposal.
// Whatever the file, the reader must say yes or no without harm, and what
// it copies must make a well-formed file: every reference points at an
// object that was written, every stream's length is its own, the table of
// objects is right, and the result can itself be appended again.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "documents/pdf.h"
#include "documents/pdf_append.h"
#include "documents/pdf_lexer.h"
#include "documents/pdf_reader.h"
#include "fuzz_check.h"

namespace {

using qv::pdf::Lexer;
using qv::pdf::PdfObject;
using qv::pdf::SourceFile;
using qv::pdf::Tok;
using qv::pdf::Tokens;

const qv::Json& coverModel() {
  static const qv::Json model{{"blocks", qv::Json::array({qv::Json{{"t", "p"}, {"text", "Cover"}}})}};
  return model;
}

// Why the cross-reference table does not match the file, or empty.
std::string xrefFault(const std::string& pdf) {
  const size_t sx = pdf.rfind("startxref\n");
  if (sx == std::string::npos || !pdf.ends_with("%%EOF\n")) return "no end";
  const size_t xref = std::stoul(pdf.substr(sx + 10));
  if (pdf.compare(xref, 7, "xref\n0 ") != 0) return "startxref points elsewhere";
  const size_t count = std::stoul(pdf.substr(xref + 7));
  size_t line = pdf.find('\n', xref + 7) + 1;
  if (pdf.compare(line, 20, "0000000000 65535 f \n") != 0) return "no free entry";
  for (size_t n = 1; n < count; ++n) {
    line += 20;
    if (line + 20 > pdf.size() || pdf.compare(line + 10, 10, " 00000 n \n") != 0) {
      return "entry " + std::to_string(n) + " is malformed";
    }
    const std::string head = std::to_string(n) + " 0 obj\n";
    if (pdf.compare(std::stoul(pdf.substr(line, 10)), head.size(), head) != 0) {
      return "object " + std::to_string(n) + " is not where the table says";
    }
  }
  if (pdf.compare(line + 20, 8, "trailer\n") != 0) return "no trailer after the table";
  return {};
}

void checkCopies(const SourceFile& file) {
  // Two objects stand for the catalog and the page tree the copies hang on.
  std::vector<PdfObject> objects(2);
  const std::vector<std::uint32_t> pages = qv::pdf::appendPages(file, objects);
  QV_FUZZ_CHECK(pages.size() == file.pages().size(), "not every page was copied");
  QV_FUZZ_CHECK(std::set<std::uint32_t>(pages.begin(), pages.end()).size() == pages.size(),
                "a page copied twice");
  for (const std::uint32_t page : pages) {
    QV_FUZZ_CHECK(page > 2 && page <= objects.size(), "a page number outside the copies");
    const std::string& value = objects[page - 1].value;
    QV_FUZZ_CHECK(value.find("/Parent 2 0 R") != std::string::npos,
                  "a page not under the new tree: " + value);
    QV_FUZZ_CHECK(value.find("/MediaBox") != std::string::npos, "a page without a size: " + value);
  }
  for (size_t i = 2; i < objects.size(); ++i) {
    const PdfObject& o = objects[i];
    Lexer lex(o.value);
    Tokens t;
    QV_FUZZ_CHECK(lex.readValue(t), "a copy that is no value: " + o.value);
    QV_FUZZ_CHECK(o.value.find_first_not_of(" \n", lex.pos()) == std::string::npos,
                  "a copy with more than one value: " + o.value);
    for (const auto& token : t) {
      if (token.kind == Tok::ref) {
        QV_FUZZ_CHECK(token.num >= 1 && token.num <= objects.size(),
                      "a reference to an object never written: " + o.value);
      }
    }
    if (!o.isStream) continue;
    const std::optional<size_t> length = qv::pdf::dictValue(t, 0, "/Length");
    QV_FUZZ_CHECK(length && t[*length].raw == std::to_string(o.stream.size()),
                  "a stream's length is not its own");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<SourceFile> file = SourceFile::read(bytes);
  if (file) {
    QV_FUZZ_CHECK(!file->pages().empty() && file->pages().size() <= SourceFile::maxPages,
                  "page count out of range");
    checkCopies(*file);
  }

  static const size_t ownPages = SourceFile::read(qv::Pdf::build(coverModel()).bytes)->pages().size();
  const qv::Pdf::Built built = qv::Pdf::build(coverModel(), {bytes});
  QV_FUZZ_CHECK(built.done == std::vector<bool>{file.has_value()},
                "appended, or not, against the reader's word");
  const std::string fault = xrefFault(built.bytes);
  QV_FUZZ_CHECK(fault.empty(), fault);
  const std::optional<SourceFile> again = SourceFile::read(built.bytes);
  QV_FUZZ_CHECK(again.has_value(), "a file we wrote can't be appended");
  const size_t expected = std::min(ownPages + (file ? file->pages().size() : 0), SourceFile::maxPages);
  QV_FUZZ_CHECK(again->pages().size() == expected, "the written file has " +
                                                       std::to_string(again->pages().size()) +
                                                       " pages, not " + std::to_string(expected));
  return 0;
}
