#pragma once

// Helpers shared by the PDF writer's tests: fixtures, a look inside the
// files the writer makes, and the command-line PDF tools.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/json_text.h"

namespace qv::pdftest {

inline std::string fixture(const std::string& name) {
  std::ifstream in(std::string(QV_SOURCE_DIR) + "/app/documents/testdata/" + name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline Json proposal() {
  return readJson(fixture("proposal.json")).value.value();
}

// The text of object n as written ("n 0 obj" to "endobj"), or empty.
inline std::string object(const std::string& pdf, int n) {
  std::string head = "\n";
  head += std::to_string(n);
  head += " 0 obj\n";
  const size_t at = pdf.find(head);
  if (at == std::string::npos) return "";
  const size_t end = pdf.find("\nendobj\n", at);
  return pdf.substr(at + head.size(), end - at - head.size());
}

// The content streams of the document's own pages, in order.
inline std::vector<std::string> pageContents(const std::string& pdf) {
  std::vector<std::string> out;
  for (int n = 1;; ++n) {
    const std::string o = object(pdf, n);
    if (o.empty()) return out;
    if (o.rfind("<< /Type /Page /Parent 2 0 R /MediaBox", 0) != 0) continue;
    const size_t c = o.find("/Contents ");
    const std::string stream = object(pdf, std::stoi(o.substr(c + 10)));
    const size_t s = stream.find("\nstream\n") + 8;
    out.push_back(stream.substr(s, stream.rfind("\nendstream") - s));
  }
}

// Whether the cross-reference table points at every object it lists and
// startxref at the table.
inline ::testing::AssertionResult xrefConsistent(const std::string& pdf) {
  if (pdf.rfind("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n", 0) != 0) return ::testing::AssertionFailure() << "header";
  const size_t sx = pdf.rfind("startxref\n");
  if (sx == std::string::npos || pdf.size() < 6 || pdf.substr(pdf.size() - 6) != "%%EOF\n") {
    return ::testing::AssertionFailure() << "end";
  }
  const size_t xref = std::stoul(pdf.substr(sx + 10));
  if (pdf.compare(xref, 7, "xref\n0 ") != 0) return ::testing::AssertionFailure() << "startxref";
  const size_t size = std::stoul(pdf.substr(xref + 7));
  size_t line = pdf.find('\n', xref + 7) + 1;
  if (pdf.compare(line, 20, "0000000000 65535 f \n") != 0)
    return ::testing::AssertionFailure() << "free entry";
  for (size_t n = 1; n < size; ++n) {
    line += 20;
    const std::string entry = pdf.substr(line, 20);
    if (entry.size() != 20 || entry.substr(10) != " 00000 n \n")
      return ::testing::AssertionFailure() << "entry " << n;
    const std::string head = std::to_string(n) + " 0 obj\n";
    if (pdf.compare(std::stoul(entry.substr(0, 10)), head.size(), head) != 0) {
      return ::testing::AssertionFailure() << "object " << n << " is not where the table says";
    }
  }
  if (pdf.compare(line + 20, 8, "trailer\n") != 0) return ::testing::AssertionFailure() << "trailer";
  return ::testing::AssertionSuccess();
}

inline size_t count(const std::string& hay, const std::string& needle) {
  size_t n = 0;
  for (size_t at = hay.find(needle); at != std::string::npos; at = hay.find(needle, at + 1)) ++n;
  return n;
}

inline std::string writeTemp(const std::string& name, const std::string& bytes) {
  const std::string path = testing::TempDir() + name;
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

inline int run(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str());
}

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The text pdftotext reads from a file, its runs of white space made one space.
inline std::string extractedText(const std::string& pdfPath, const std::string& extra = "") {
  const std::string out = pdfPath + ".txt";
  if (run("pdftotext -enc UTF-8 " + extra + " '" + pdfPath + "' '" + out + "'") != 0)
    return "<pdftotext failed>";
  std::istringstream words(readFile(out));
  std::string word, joined;
  while (words >> word) joined += (joined.empty() ? "" : " ") + word;
  return joined;
}

}  // namespace qv::pdftest
