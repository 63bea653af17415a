/*
 * Checks the bytes Pdf::build writes by reading them back through the pdftest helpers, which
 * extract numbered objects and page content streams and verify the cross-reference table. The
 * cases cover the fixed numbering of objects, page size and footers, text encoding, and how
 * tables, long words and photo sections break across pages. They also cover how the logo and
 * images with bad data are handled, and that malformed blocks still yield a consistent file.
 */
#include <gtest/gtest.h>

#include <string>

#include "documents/pdf.h"
#include "documents/pdf_canvas.h"
#include "documents/pdf_test_support.h"
#include "foundation/base64.h"
#include "foundation/json_text.h"

namespace qv {
namespace {

using pdftest::count;
using pdftest::object;
using pdftest::pageContents;

Json paragraph(const std::string& text) {
  return Json{{"t", "p"}, {"text", text}};
}

Json image(const std::string& file, int w, int h) {
  return Json{{"jpeg", base64Encode(pdftest::fixture(file))}, {"w", w}, {"h", h}};
}

// The layout is: 1 catalog, 2 page tree, 3 and 4 the regular and bold fonts, 5 the logo, then the
// photos, then each page as content stream followed by page dictionary, with the info dictionary
// last. Here there are two photos, so contents start at 8. With 3 pages the kids are 9, 11 and 13,
// and the info dictionary is 14.
TEST(PdfBuild, WritesTheObjectsInTheirFixedOrder) {
  const std::string pdf = Pdf::build(pdftest::proposal()).bytes;
  EXPECT_TRUE(pdftest::xrefConsistent(pdf));
  EXPECT_EQ(object(pdf, 1), "<< /Type /Catalog /Pages 2 0 R >>");
  EXPECT_EQ(object(pdf, 3),
            "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
  EXPECT_EQ(object(pdf, 4),
            "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>");
  const std::string logo = pdftest::fixture("logo.jpg");
  EXPECT_EQ(
      object(pdf, 5),
      "<< /Type /XObject /Subtype /Image /Width 240 /Height 96 /ColorSpace /DeviceRGB /BitsPerComponent 8 "
      "/Filter /DCTDecode /Length " +
          std::to_string(logo.size()) + " >>\nstream\n" + logo + "\nendstream");
  // The wide photo is used first, the tall one second; the wide one again is the same image.
  EXPECT_NE(object(pdf, 6).find("/Width 320 /Height 240"), std::string::npos);
  EXPECT_NE(object(pdf, 7).find("/Width 180 /Height 320"), std::string::npos);
  EXPECT_EQ(object(pdf, 8).rfind("<< /Length ", 0), 0u);
  EXPECT_EQ(
      object(pdf, 9),
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R /F2 4 0 R >> "
      "/XObject << /Im1 5 0 R /P0 6 0 R /P1 7 0 R >> >> /Contents 8 0 R >>");
  const size_t pages = pageContents(pdf).size();
  ASSERT_GE(pages, 3u);
  std::string kids;
  for (size_t i = 0; i < pages; ++i) {
    if (i > 0) kids += ' ';
    kids += std::to_string(9 + 2 * i);
    kids += " 0 R";
  }
  // Kids are listed space-separated in page order, with the count equal to the number of content
  // streams.
  EXPECT_EQ(object(pdf, 2), "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>");
  EXPECT_EQ(
      object(pdf, static_cast<int>(8 + 2 * pages)),
      "<< /Title (Exterior painting proposal - Sample Customer) /Author (Harbor Line Painting) /Producer "
      "(Quorvane) >>");
  // Only two distinct photos exist, so no third name appears, and nothing is compressed.
  EXPECT_EQ(pdf.find("/P2 "), std::string::npos);
  EXPECT_EQ(pdf.find("/Filter /Flate"), std::string::npos);
}

TEST(PdfBuild, LandscapeIsForThatDocumentOnly) {
  const Json blocks = Json::array({paragraph("Certified payroll")});
  const std::string landscape = Pdf::build(Json{{"landscape", true}, {"blocks", blocks}}).bytes;
  const std::string portrait = Pdf::build(Json{{"blocks", blocks}}).bytes;
  EXPECT_NE(landscape.find("/MediaBox [0 0 792 612]"), std::string::npos);
  EXPECT_EQ(landscape.find("/MediaBox [0 0 612 792]"), std::string::npos);
  EXPECT_NE(portrait.find("/MediaBox [0 0 612 792]"), std::string::npos);
  // The footer follows the page: 22 above the foot, page number at the right margin.
  const double pageWidth = Pdf::width("Page 1 of 1", false, 7.5);
  EXPECT_NE(pageContents(landscape)[0].find(pdf::fixed2(752 - pageWidth) + " 22.00 Td (Page 1 of 1)"),
            std::string::npos);
}

TEST(PdfBuild, DefaultsAndFooterOnEveryPage) {
  const std::string pdf =
      Pdf::build(Json{{"footer", "Harbor Line"},
                      {"blocks", Json::array({paragraph("one"), Json{{"t", "break"}}, paragraph("two")})}})
          .bytes;
  const auto pages = pageContents(pdf);
  ASSERT_EQ(pages.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_NE(pages[i].find("(Harbor Line) Tj"), std::string::npos);
    EXPECT_NE(pages[i].find("(Page " + std::to_string(i + 1) + " of 2) Tj"), std::string::npos);
  }
  // Without a title, author or producer in the model, the info dictionary gets a default title, an
  // empty author and a default producer.
  EXPECT_NE(pdf.find("<< /Title (Document) /Author () /Producer (Estimator) >>"), std::string::npos);
  // A break on a page with nothing on it yet makes no blank page.
  const Json leading{{"blocks", Json::array({Json{{"t", "break"}}, paragraph("x")})}};
  // A break on a still-empty page only resets the cursor, so the leading break adds no page.
  EXPECT_EQ(pageContents(Pdf::build(leading).bytes).size(), 1u);
}

TEST(PdfBuild, TextIsWrittenInWinAnsi) {
  const std::string page =
      pageContents(Pdf::build(Json{{"blocks", Json::array({paragraph("a → b’s 中 (x)")})}}).bytes)[0];
  // The arrow becomes "->", the curly apostrophe becomes the octal escape \222, a character
  // WinAnsi lacks becomes "?", and parentheses are escaped.
  EXPECT_NE(page.find("(a -> b\\222s ? \\(x\\)) Tj"), std::string::npos) << page;
}

TEST(PdfBuild, ATableThatRunsOnRepeatsItsHeader) {
  Json rows = Json::array();
  // 80 rows force three pages. The second header label spans two lines, so "(ordered)" appearing
  // once per page shows the header repeats whole.
  for (int i = 0; i < 80; ++i) rows.push_back(Json::array({"Row " + std::to_string(i), "1"}));
  const Json table{{"t", "table"},
                   {"cols", Json::array({Json{{"label", "Item"}, {"w", 0.8}},
                                         Json{{"label", "Qty\nordered"}, {"w", 0.2}, {"align", "right"}}})},
                   {"rows", rows}};
  const auto pages = pageContents(Pdf::build(Json{{"blocks", Json::array({table})}}).bytes);
  ASSERT_EQ(pages.size(), 3u);
  size_t rowCount = 0;
  for (const std::string& page : pages) {
    EXPECT_EQ(count(page, "(Item) Tj"), 1u);
    EXPECT_EQ(count(page, "(ordered) Tj"), 1u);
    rowCount += count(page, "(Row ");
  }
  EXPECT_EQ(rowCount, 80u);
  // A table whose labels are all empty has no header.
  Json bare = table;
  bare["cols"][0]["label"] = "";
  bare["cols"][1]["label"] = "";
  // 0.910 0.930 0.960 is the header background fill, so finding none means no header band was
  // drawn.
  EXPECT_EQ(
      count(pageContents(Pdf::build(Json{{"blocks", Json::array({bare})}}).bytes)[0], "0.910 0.930 0.960 rg"),
      0u);
}

TEST(PdfBuild, AWordLongerThanItsColumnIsBrokenBetweenLetters) {
  const Json table{
      {"t", "table"},
      {"cols", Json::array({Json{{"label", "Part"}, {"w", 0.1}}, Json{{"label", ""}, {"w", 0.9}}})},
      {"rows", Json::array({Json::array({"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "x"})})}};
  const std::string page = pageContents(Pdf::build(Json{{"blocks", Json::array({table})}}).bytes)[0];
  // Wraps the word the way the table does: 0.1 of the 532-wide portrait content area (612 minus
  // two 40 margins) less 8 of padding, which is 45.2 at size 8.6.
  const auto pieces = Pdf::wrap("ABCDEFGHIJKLMNOPQRSTUVWXYZ", false, 8.6, 0.1 * 532 - 8);
  ASSERT_GT(pieces.size(), 1u);
  std::string joined;
  for (const std::string& piece : pieces) {
    EXPECT_NE(page.find("(" + piece + ") Tj"), std::string::npos) << piece;
    joined += piece;
  }
  EXPECT_EQ(joined, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

TEST(PdfBuild, APhotosHeadingMovesWithItsFirstRow) {
  std::string lines;
  for (int i = 0; i < 48; ++i) lines += "line\n";
  // Drops the trailing newline so the paragraph is exactly 48 lines, with no empty 49th.
  lines.pop_back();
  const Json photos{
      {"t", "photos"}, {"title", "Photos"}, {"items", Json::array({image("photo-wide.jpg", 320, 240)})}};
  const auto pages =
      pageContents(Pdf::build(Json{{"blocks", Json::array({paragraph(lines), photos})}}).bytes);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].find("(PHOTOS)"), std::string::npos);
  EXPECT_NE(pages[1].find("(PHOTOS)"), std::string::npos);
  EXPECT_NE(pages[1].find("/P0 Do"), std::string::npos);
  // A heading alone would still have fitted there.
  const auto heading = pageContents(
      Pdf::build(Json{{"blocks", Json::array({paragraph(lines), Json{{"t", "h"}, {"text", "Photos"}}})}})
          .bytes);
  // The photos heading moved to page 2 together with its first row, while a plain heading after
  // the same paragraph stays on page 1.
  EXPECT_EQ(heading.size(), 1u);
}

TEST(PdfBuild, ALogoWithoutALetterheadIsCarriedButNotDrawn) {
  const std::string pdf =
      Pdf::build(Json{{"logo", image("logo.jpg", 240, 96)}, {"blocks", Json::array({paragraph("x")})}}).bytes;
  EXPECT_NE(object(pdf, 5).find("/Subtype /Image /Width 240 /Height 96"), std::string::npos);
  EXPECT_NE(pdf.find("/XObject << /Im1 5 0 R >>"), std::string::npos);
  // The logo object and its /Im1 resource are written even though no page contains a Do operator.
  EXPECT_EQ(pageContents(pdf)[0].find("Do"), std::string::npos);
  // With one, it is drawn at the top right, at most 150 wide and 60 high.
  const Json head{{"t", "head"}, {"company", "Harbor Line"}, {"title", "Proposal"}};
  const std::string drawn =
      Pdf::build(Json{{"logo", image("logo.jpg", 240, 96)}, {"blocks", Json::array({head})}}).bytes;
  // The 240 by 96 logo has a 2.5 ratio and is scaled to 150 by 60, keeping that ratio. Its x of
  // 422 is 612 - 40 - 150, placing it against the right margin.
  EXPECT_NE(pageContents(drawn)[0].find("q 150.00 0 0 60.00 422.00 696.00 cm /Im1 Do Q"), std::string::npos);
}

TEST(PdfBuild, ImagesWithoutDataOrSizeAreLeftOut) {
  // Covers zero width, zero height, empty data, data that is not base64, and no data. Each must
  // leave no image object, no photos heading and a consistent xref.
  const Json cases[] = {
      Json{{"jpeg", base64Encode(pdftest::fixture("photo-wide.jpg"))}, {"w", 0}, {"h", 240}},
      Json{{"jpeg", base64Encode(pdftest::fixture("photo-wide.jpg"))}, {"w", 320}, {"h", 0}},
      Json{{"jpeg", ""}, {"w", 320}, {"h", 240}},
      Json{{"jpeg", "not base64!"}, {"w", 320}, {"h", 240}},
      Json{{"w", 320}, {"h", 240}},
  };
  for (const Json& item : cases) {
    const Json model{{"logo", item},
                     {"blocks", Json::array({Json{{"t", "head"}, {"company", "C"}},
                                             Json{{"t", "photos"}, {"title", "Photos"}, {"items", {item}}},
                                             Json{{"t", "figure"}, {"items", {item}}}})}};
    const std::string pdf = Pdf::build(model).bytes;
    EXPECT_EQ(pdf.find("/Subtype /Image"), std::string::npos) << writeJson(item);
    EXPECT_EQ(pdf.find("(PHOTOS)"), std::string::npos);
    EXPECT_TRUE(pdftest::xrefConsistent(pdf));
  }
}

TEST(PdfBuild, MalformedBlocksAreSkippedNotFatal) {
  // Each block has a wrong shape, an unknown kind, or is not an object at all. Only the checks
  // group label survives, drawn upper-cased.
  const Json model{
      {"blocks", Json::array({Json{{"t", "info"}, {"pairs", Json::array({Json::array(), 3, "x"})}},
                              Json{{"t", "cols2"}, {"items", Json::array({Json(), Json::array({1})})}},
                              Json{{"t", "checks"}, {"groups", Json::array({Json::array({"Only"})})}},
                              Json{{"t", "table"}, {"cols", 5}, {"rows", Json::array({1, "x"})}},
                              Json{{"t", "gantt"}, {"total", 0}, {"rows", Json::array({Json()})}},
                              Json{{"t", "signed"}, {"strokes", Json::array({Json::array({1})})}},
                              Json{{"t", "sig"}, {"side", true}, {"lines", Json::array()}},
                              Json{{"t", "later"}}, 42, Json()})}};
  const std::string pdf = Pdf::build(model).bytes;
  EXPECT_TRUE(pdftest::xrefConsistent(pdf));
  EXPECT_NE(pageContents(pdf)[0].find("(ONLY) Tj"), std::string::npos);
}

}  // namespace
}  // namespace qv
