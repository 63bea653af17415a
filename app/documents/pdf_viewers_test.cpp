// The writer's files as real viewers see them: qpdf checks their structure,
// poppler renders them and reads their text back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "documents/pdf.h"
#include "documents/pdf_test_support.h"
#include "foundation/base64.h"

namespace qv {
namespace {

using pdftest::run;

// A figure block holding one tall JPEG fixture, base64-encoded, with a caption and sub-caption.
// The text test relies on both captions being read back.
Json drawings() {
  return Json{{"t", "figure"},
              {"title", "Drawings"},
              {"items", Json::array({Json{{"jpeg", base64Encode(pdftest::fixture("photo-tall.jpg"))},
                                          {"w", 180},
                                          {"h", 320},
                                          {"cap", "Side elevation"},
                                          {"sub", "Scale 1:50"}}})}};
}

// Builds five files: plain, with a figure, landscape, with fixture pages appended, and from an
// empty model. Each must pass qpdf --check with its no-errors message and render a first page with
// pdftoppm.
TEST(PdfViewers, EveryFileChecksCleanAndRenders) {
  Json withFigure = pdftest::proposal();
  withFigure["blocks"].push_back(drawings());
  Json landscape = pdftest::proposal();
  landscape["landscape"] = true;
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"proposal", Pdf::build(pdftest::proposal()).bytes},
      {"figure", Pdf::build(withFigure).bytes},
      {"landscape", Pdf::build(landscape).bytes},
      {"appended", Pdf::build(pdftest::proposal(), {pdftest::fixture("drawing.pdf")}).bytes},
      {"empty", Pdf::build(Json::object()).bytes},
  };
  for (const auto& c : cases) {
    const std::string path = pdftest::writeTemp(std::string("viewers-") + c.name + ".pdf", c.bytes);
    const std::string check = path + ".check";
    // The report goes to a file so that a failure can print it. Paths are single-quoted for the
    // shell.
    EXPECT_EQ(std::system(("qpdf --check '" + path + "' >'" + check + "' 2>&1").c_str()), 0) << c.name;
    EXPECT_NE(pdftest::readFile(check).find("No syntax or stream encoding errors"), std::string::npos)
        << pdftest::readFile(check);
    const std::string prefix = testing::TempDir() + "viewers-" + c.name;
    // A 20 dpi render keeps this fast, and the existence of prefix-1.png shows the first page was
    // rendered.
    ASSERT_EQ(run("pdftoppm -r 20 -png '" + path + "' '" + prefix + "'"), 0) << c.name;
    EXPECT_TRUE(std::filesystem::exists(prefix + "-1.png")) << c.name;
  }
}

// The raw extraction order shows the head title and headings upper-cased. The arrow reads back as
// "->", while quotes, dashes, ×, é and the bullets come back as themselves. The CR LF break reads
// as a space, and the footer and page number come last.
TEST(PdfViewers, ExtractedTextIsTheModelsText) {
  const Json model{
      {"footer", "Harbor Line  ·  (555) 010-2000"},
      {"blocks",
       Json::array(
           {Json{{"t", "head"},
                 {"company", "Harbor Line"},
                 {"lines", Json::array({"12 Dock Street", "office@example.com"})},
                 {"title", "Job Pack: Exterior painting"}},
            Json{{"t", "h"}, {"text", "Project overview"}},
            Json{{"t", "p"}, {"text", "It’s prep → paint — done.\r\nCafé crew of 3 × 2 days."}},
            Json{{"t", "note"}, {"text", "Weather days move the schedule."}},
            Json{{"t", "list"}, {"items", Json::array({"Wash", "Scrape"})}},
            Json{{"t", "checks"}, {"groups", Json::array({Json::array({"Before", Json::array({"Tarps"})})})}},
            drawings()})}};
  const std::string path = pdftest::writeTemp("viewers-text.pdf", Pdf::build(model).bytes);
  EXPECT_EQ(
      pdftest::extractedText(path, "-raw"),
      "Harbor Line 12 Dock Street office@example.com JOB PACK: EXTERIOR PAINTING PROJECT OVERVIEW "
      "It’s prep -> paint — done. Café crew of 3 × 2 days. Weather days move the schedule. • Wash • Scrape "
      "BEFORE Tarps DRAWINGS Side elevation Scale 1:50 Harbor Line · (555) 010-2000 Page 1 of 1");
}

// The fixture's pages follow the built page, and the footer's page count covers only the built
// page.
TEST(PdfViewers, AppendedPagesReadAfterTheDocument) {
  const std::string path = pdftest::writeTemp(
      "viewers-append.pdf", Pdf::build(Json{{"blocks", Json::array({Json{{"t", "p"}, {"text", "Cover"}}})}},
                                       {pdftest::fixture("drawing.pdf")})
                                .bytes);
  EXPECT_EQ(pdftest::extractedText(path, "-raw"), "Cover Page 1 of 1 A-1 Site plan A-2 Elevations");
}

// The first case takes the ASCII literal path. The others hold non-ASCII characters, some outside
// the fonts entirely, and pdfinfo must return each one unchanged in UTF-8. Every case writes the
// same file name in turn.
TEST(PdfViewers, PropertiesReadBackAsWritten) {
  const struct {
    const char* title;
    const char* author;
  } cases[] = {
      {"Exterior painting proposal", "Harbor Line Painting"},
      {"Proposal for O’Brien", "Façades & Co — Zoë"},
      {"屋顶 estimate 😀", "Ωmega (East)"},
  };
  for (const auto& c : cases) {
    const std::string path = pdftest::writeTemp(
        "viewers-info.pdf", Pdf::build(Json{{"title", c.title}, {"author", c.author}}).bytes);
    const std::string info = path + ".info";
    ASSERT_EQ(std::system(("pdfinfo -enc UTF-8 '" + path + "' >'" + info + "' 2>&1").c_str()), 0);
    const std::string text = pdftest::readFile(info);
    // Returns the text after "Name:" with the padding spaces skipped, up to the end of the line. A
    // missing field gives an empty string, so the comparison fails and prints the report.
    const auto property = [&text](const std::string& name) {
      const size_t at = text.find(name + ":");
      if (at == std::string::npos) return std::string();
      const size_t start = text.find_first_not_of(' ', at + name.size() + 1);
      return text.substr(start, text.find('\n', start) - start);
    };
    EXPECT_EQ(property("Title"), c.title) << text;
    EXPECT_EQ(property("Author"), c.author) << text;
  }
}

}  // namespace
}  // namespace qv
