/*
 * Tests which files can be appended and how their pages are copied. Fixtures and hand-built files
 * cover refusal of object streams, encryption and malformed input, as well as page order,
 * renumbering, inherited entries, later redefinitions, wrong stream lengths, stray dictionary
 * tokens, cyclic and very deep page trees, and limits on nesting and token count. kOnePage gives
 * the output five objects of its own: catalog, page tree, two fonts and one content stream.
 * Appended objects are therefore numbered from 6, which the expectations use.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "documents/pdf.h"
#include "documents/pdf_test_support.h"

namespace qv {
namespace {

using pdftest::count;
using pdftest::fixture;
using pdftest::object;

// A PDF file from object bodies, numbered from 1, with its catalog at 1.
std::string rawPdf(const std::vector<std::string>& objects) {
  // Writes only the objects and a trailer, with no cross-reference table. /Size is one more than
  // the object count, to include object 0.
  std::string out = "%PDF-1.4\n";
  for (size_t i = 0; i < objects.size(); ++i) {
    out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  return out + "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\n%%EOF\n";
}

// The length is passed as text, so wrong values and indirect references can be written.
std::string stream(const std::string& data, const std::string& length) {
  return "<< /Length " + length + " >>\nstream\n" + data + "\nendstream";
}

const Json kOnePage{{"footer", "Harbor Line"},
                    {"blocks", Json::array({Json{{"t", "p"}, {"text", "Our page"}}})}};

TEST(PdfAppend, WhichFilesCanBeAppended) {
  const std::string pageless =
      rawPdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [] /Count 0 >>"});
  // Files with object streams or encryption are refused. So are an empty file, text that is not a
  // PDF, a header after 1100 leading spaces, a file without pages, and a file cut before its
  // trailer. The writer's own output is accepted.
  const struct {
    std::string name;
    std::string bytes;
    bool ok;
  } cases[] = {
      {"plain", fixture("drawing.pdf"), true},
      {"object streams", fixture("drawing-objstm.pdf"), false},
      {"encrypted", fixture("drawing-encrypted.pdf"), false},
      {"our own output", Pdf::build(kOnePage).bytes, true},
      {"empty", "", false},
      {"not a PDF", "hello world", false},
      {"header too late", std::string(1100, ' ') + fixture("drawing.pdf"), false},
      {"no pages", pageless, false},
      {"no trailer", fixture("drawing.pdf").substr(0, fixture("drawing.pdf").find("trailer")), false},
  };
  for (const auto& c : cases) EXPECT_EQ(Pdf::canAppend(c.bytes), c.ok) << c.name;
}

TEST(PdfAppend, PagesGoAfterTheDocumentsOwnAndOnlyReadableFilesAreAdded) {
  const Pdf::Built built = Pdf::build(kOnePage, {fixture("drawing.pdf"), fixture("drawing-objstm.pdf"),
                                                 fixture("drawing-encrypted.pdf"), "junk"});
  // Only the plain drawing is taken; the two fixtures that cannot be read and the "junk" bytes are
  // each reported false.
  EXPECT_EQ(built.done, (std::vector<bool>{true, false, false, false}));
  const std::string& pdf = built.bytes;
  EXPECT_TRUE(pdftest::xrefConsistent(pdf));
  // Own page 6 (content 5); the drawing's pages follow as 7 and 11.
  EXPECT_NE(object(pdf, 2).find("/Kids [6 0 R 7 0 R 11 0 R] /Count 3"), std::string::npos) << object(pdf, 2);
  // Footers are drawn before any file is appended, so the document's own page reads "Page 1 of 1"
  // even though the output has three pages.
  EXPECT_NE(pdf.find("(Page 1 of 1) Tj"), std::string::npos);
  EXPECT_EQ(pdf.find(" of 3)"), std::string::npos);

  // Inherited size, fonts and rotation are written on each copied page.
  const std::string first = object(pdf, 7);
  // Entries the drawing's pages inherit from their ancestors come out written on the copy, with
  // the copier's own spacing between tokens.
  for (const char* part :
       {"/Parent 2 0 R", "/MediaBox [ 0 0 792 612 ]", "/Resources << /Font << /FD ", "/Rotate 0"}) {
    EXPECT_NE(first.find(part), std::string::npos) << part << " in " << first;
  }
  // A link to the second page follows it to its new number; the note that
  // points at the old page tree points at nothing.
  EXPECT_NE(pdf.find("/Dest [ 11 0 R /Fit ]"), std::string::npos);
  // The reference to an old page-tree node, which is not copied, becomes null.
  EXPECT_NE(pdf.find("/P null"), std::string::npos);
  // Only the output's own page tree survives; the drawing's /Pages nodes are left behind.
  EXPECT_EQ(count(pdf, "/Type /Pages"), 1u);
  EXPECT_NE(pdf.find("(A-2) Tj"), std::string::npos);
}

TEST(PdfAppend, ALaterObjectWithTheSameNumberReplacesTheEarlierOne) {
  std::string file = fixture("drawing.pdf");
  // The redefined object 5 replaces the drawing's original stream. 37 is the length of its data,
  // and /Prev 0 is in the added trailer.
  file += "5 0 obj\n" + stream("BT /FD 18 Tf 60 60 Td (Revised) Tj ET", "37") + "\nendobj\n";
  file += "trailer\n<< /Size 10 /Root 1 0 R /Prev 0 >>\n%%EOF\n";
  const std::string pdf = Pdf::build(kOnePage, {file}).bytes;
  EXPECT_NE(pdf.find("(Revised) Tj"), std::string::npos);
  EXPECT_EQ(pdf.find("(A-1) Tj"), std::string::npos);
}

TEST(PdfAppend, StreamDataIsFoundWhenTheLengthIsWrong) {
  const std::string data = "0 0 m 100 100 l S";
  // The declared length is too long, too short, or indirect. The 17-byte data still comes out
  // whole, with /Length 17.
  for (const std::string& length : {std::string("9999"), std::string("3"), std::string("12 0 R")}) {
    const std::string file = rawPdf(
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R >>", stream(data, length)});
    const std::string pdf = Pdf::build(kOnePage, {file}).bytes;
    EXPECT_NE(pdf.find("<< /Length 17 >>\nstream\n" + data + "\nendstream"), std::string::npos) << length;
  }
}

// Something other than a name where a key belongs is passed over whole, by
// the reader and the copy alike, so the entries after it keep their pairs
// and the copy stays balanced.
TEST(PdfAppend, AStrayValueWhereAKeyBelongsIsPassedOverWhole) {
  const std::string data = "0 0 m 100 100 l S";
  for (const char* stray : {"stray", "0", "(note) [1 2 3]", "<< /A << /B 1 >> >>", "[ << /C 3 0 R >> ]"}) {
    const std::string file = rawPdf(
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         std::string("<< ") + stray + " /Type /Page /Parent 2 0 R /Resources << /Font << /F1 5 0 R >> >>" +
             " /Contents 4 0 R >>",
         stream(data, "17"), "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"});
    const Pdf::Built built = Pdf::build(kOnePage, {file});
    EXPECT_EQ(built.done, std::vector<bool>{true}) << stray;
    EXPECT_TRUE(pdftest::xrefConsistent(built.bytes)) << stray;
    // The stray token is dropped and /Parent moves to the end. The font, 5, and the contents, 4,
    // become 8 and 9 in the order they are reached, and the page with no size gets Letter.
    EXPECT_EQ(
        object(built.bytes, 7),
        "<< /Type /Page /Resources << /Font << /F1 8 0 R >> >> /Contents 9 0 R /Parent 2 0 R /MediaBox [0 0 "
        "612 792] >>")
        << stray;
  }
}

TEST(PdfAppend, ThePageTreeWalkIsBoundedAndCycleSafe) {
  // A tree whose node lists itself and its parent again.
  const std::string cyclic = rawPdf({"<< /Type /Catalog /Pages 2 0 R >>",
                                     "<< /Type /Pages /Kids [2 0 R 3 0 R 4 0 R 2 0 R] /Count 2 >>",
                                     "<< /Type /Page /Parent 2 0 R >>", "<< /Kids [2 0 R 4 0 R 3 0 R] >>"});
  // Node 2 lists itself and node 4, and node 4 lists node 2 again. The walk still ends, and page 3
  // is copied once.
  const Pdf::Built one = Pdf::build(kOnePage, {cyclic});
  EXPECT_EQ(one.done, std::vector<bool>{true});
  // One own page plus one copied page gives /Count 2. The copied page, object 7, finds no size
  // anywhere and gets Letter.
  EXPECT_NE(object(one.bytes, 2).find("/Count 2"), std::string::npos);
  // A page without a size anywhere is given Letter.
  EXPECT_NE(object(one.bytes, 7).find("/MediaBox [0 0 612 792]"), std::string::npos);

  // A chain of 20,000 nested page-tree nodes, then 600 pages: 500 are taken.
  std::vector<std::string> objects{"<< /Type /Catalog /Pages 2 0 R >>"};
  // Object i+2 points at i+3, so the chain ends at the node at 20002, which lists 600 pages at
  // 20003 onward and gives them a 100-unit MediaBox.
  for (int i = 0; i < 20000; ++i)
    objects.push_back("<< /Type /Pages /Kids [" + std::to_string(i + 3) + " 0 R] >>");
  std::string kids;
  for (int i = 0; i < 600; ++i) kids += std::to_string(20003 + i) + " 0 R ";
  objects.push_back("<< /Type /Pages /Kids [" + kids + "] /MediaBox [0 0 100 100] >>");
  for (int i = 0; i < 600; ++i) objects.push_back("<< /Type /Page >>");
  const Pdf::Built many = Pdf::build(kOnePage, {rawPdf(objects)});
  EXPECT_EQ(many.done, std::vector<bool>{true});
  // The document's own page plus the 500 pages taken gives 501. The inherited box is written on
  // each of the 500 copies.
  EXPECT_NE(object(many.bytes, 2).find("/Count 501"), std::string::npos);
  EXPECT_EQ(count(many.bytes, "/MediaBox [ 0 0 100 100 ]"), 500u);
}

TEST(PdfAppend, NestingDeeperThanFilesUseIsRefused) {
  // Nesting 100,000 brackets deep is refused, while 60 levels in the same place are accepted.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const std::string file =
      rawPdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
              "<< /Type /Page /Parent 2 0 R /Extra " + deep + " >>"});
  EXPECT_FALSE(Pdf::canAppend(file));
  const std::string nested = std::string(60, '[') + std::string(60, ']');
  const std::string fine =
      rawPdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
              "<< /Type /Page /Parent 2 0 R /Extra " + nested + " >>"});
  EXPECT_TRUE(Pdf::canAppend(fine));
}

TEST(PdfAppend, AFileOfMoreObjectTokensThanAnyDrawingSetIsRefused) {
  std::string numbers;
  // One 600,000-token array is accepted and two are refused, so the reader's token limit lies
  // between those totals.
  for (int i = 0; i < 600'000; ++i) numbers += "0 ";
  const auto file = [&](int copies) {
    std::vector<std::string> objects{"<< /Type /Catalog /Pages 2 0 R >>",
                                     "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                     "<< /Type /Page /Parent 2 0 R >>"};
    for (int i = 0; i < copies; ++i) objects.push_back("[" + numbers + "]");
    return rawPdf(objects);
  };
  EXPECT_TRUE(Pdf::canAppend(file(1)));
  EXPECT_FALSE(Pdf::canAppend(file(2)));
}

}  // namespace
}  // namespace qv
