/*
 * Tests the text layer of the PDF writer: encoding text to WinAnsi bytes, escaping it into literal
 * and property strings, measuring widths from the Helvetica tables, and breaking text into lines.
 * The width and wrap cases run through Pdf::width and Pdf::wrap, while the table cases read
 * PdfData directly.
 */
#include "documents/pdf_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "documents/pdf.h"
#include "documents/pdf_data.h"

namespace qv {
namespace {

// Each row maps input text to its expected bytes. Some symbols are spelled out, typographic marks
// go to their WinAnsi codes and Latin-1 letters keep their own code. Each code point the fonts
// lack, or each invalid byte, becomes one question mark. "Ω€" shows that such a mark does not
// disturb the character after it.
TEST(PdfEncode, EachCharacterBecomesItsWinAnsiByte) {
  const struct {
    const char* text;
    std::string bytes;
  } cases[] = {
      {"a → b", "a -> b"},
      {"← ≤ ≥ ★", "<- <= >= *"},
      {"☐ Good ☒ Best", "[ ] Good [X] Best"},
      {"It’s ‘so’ “good”", "It\x92s \x91so\x92 \x93good\x94"},
      {"• – — … € × ·", "\x95 \x96 \x97 \x85 \x80 \xD7 \xB7"},
      {"café ½", "caf\xE9 \xBD"},
      {"屋顶", "??"},
      {"😀!", "?!"},     // one mark per character, even outside the basic plane
      {"\xFFz", "?z"},  // a byte that is not UTF-8
      {"Ω€", "?\x80"},
  };
  for (const auto& c : cases) EXPECT_EQ(pdf::encode(c.text), c.bytes) << c.text;
}

TEST(PdfEncode, LiteralStringsEscapeDelimitersAndNonPrintingBytes) {
  // Parentheses and backslash get a backslash. Bytes outside printable ASCII become three-digit
  // octal escapes: 0x92 (146) is \222 and a newline (10) is \012.
  EXPECT_EQ(pdf::literal("a(b)c\\d"), "(a\\(b\\)c\\\\d)");
  EXPECT_EQ(pdf::literal("\x92\n~"), "(\\222\\012~)");
  EXPECT_EQ(pdf::literal(""), "()");
}

TEST(PdfEncode, PropertyTextIsLiteralWhenAsciiAndUtf16Otherwise) {
  EXPECT_EQ(pdf::textString("Harbor (Line)"), "(Harbor \\(Line\\))");
  EXPECT_EQ(pdf::textString(""), "()");
  // Non-ASCII text becomes hex UTF-16BE after FEFF. The right quote is U+2019, the emoji is the
  // surrogate pair D83D DE00, and an invalid byte becomes U+FFFD.
  EXPECT_EQ(pdf::textString("O’B"), "<FEFF004F20190042>");
  EXPECT_EQ(pdf::textString("é"), "<FEFF00E9>");
  EXPECT_EQ(pdf::textString("😀"), "<FEFFD83DDE00>");
  EXPECT_EQ(pdf::textString("\xFF"), "<FEFFFFFD>");
}

TEST(PdfEncode, UpperCaseKeepsWhatTheFontsShow) {
  // Accented letters are upper-cased too (é to É, ÿ to Ÿ), ß expands to SS, and the en dash is
  // left as it is.
  EXPECT_EQ(pdf::upper("Your options – café ÿ straße"), "YOUR OPTIONS – CAFÉ Ÿ STRASSE");
}

TEST(PdfWidth, SumsTheFontWidthsOfTheEncodedText) {
  // Width is table units times size over 1000. In regular Helvetica, H 722 + e 556 + l 222 + l 222
  // + o 556 = 2278 units, which gives 22.78 at size 10. Bold gives 722 + 556 + 278 + 278 + 611 =
  // 2445.
  EXPECT_DOUBLE_EQ(Pdf::width("Hello", false, 10), 22.78);
  EXPECT_DOUBLE_EQ(Pdf::width("Hello", true, 10), 24.45);
  // "->" is measured, not the arrow; an undefined code counts 500 and a
  // control character its table width.
  EXPECT_DOUBLE_EQ(Pdf::width("→", false, 1), Pdf::width("->", false, 1));
  // U+0081 lands on a code the table leaves at 0, so it is counted as 500. A tab keeps the 761
  // that the table gives control codes.
  EXPECT_DOUBLE_EQ(Pdf::width("\xC2\x81", false, 1000), 500);
  EXPECT_DOUBLE_EQ(Pdf::width("\t", true, 1000), 761);
}

// Codes 0x81, 0x8D, 0x8F, 0x90 and 0x9D are unassigned in WinAnsi and hold 0 in both tables. The
// wrap measure counts those as 500.
TEST(PdfData, TablesFollowTheWinAnsiLayout) {
  for (const auto* table : {&PdfData::helvetica, &PdfData::helveticaBold}) {
    for (int code : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) EXPECT_EQ((*table)[code], 0) << code;
    for (int code = 0; code < 32; ++code) EXPECT_EQ((*table)[code], 761);
    EXPECT_EQ((*table)[' '], 278);
    EXPECT_EQ((*table)[0xA0], 278);  // no-break space
    EXPECT_EQ((*table)[0x80], 556);  // euro
  }
  EXPECT_EQ(PdfData::helvetica['W'], 944);
  EXPECT_EQ(PdfData::helveticaBold['i'], 278);
  EXPECT_EQ(PdfData::helvetica['i'], 222);
}

TEST(PdfWrap, BreaksAtWordsAndLineBreaks) {
  // w is exactly the width of "one two", so a limit of w still fits that pair, and 0.01 less puts
  // every word on its own line. Runs of whitespace collapse to one space, CR LF is one break, and
  // an empty or blank paragraph still yields one empty line.
  const double w = Pdf::width("one two", false, 10);
  const struct {
    const char* text;
    double width;
    std::vector<std::string> lines;
  } cases[] = {
      {"", 100, {""}},
      {"one  two\t three", 1000, {"one two three"}},
      {"one two three", w, {"one two", "three"}},
      {"one two three", w - 0.01, {"one", "two", "three"}},
      {"one\r\ntwo\n\nthree", 1000, {"one", "two", "", "three"}},
      {"  ", 100, {""}},
  };
  for (const auto& c : cases) EXPECT_EQ(Pdf::wrap(c.text, false, 10, c.width), c.lines) << c.text;
}

TEST(PdfWrap, ALongWordIsBrokenBetweenLettersAsLongAsFits) {
  const std::string word = "Pneumonoultramicroscopicsilicovolcanoconiosis";
  const double width = 60;
  const auto lines = Pdf::wrap("ab " + word + " cd", false, 10, width);
  ASSERT_GT(lines.size(), 3u);
  EXPECT_EQ(lines.front(), "ab");
  std::string joined;
  for (size_t i = 1; i < lines.size(); ++i) {
    EXPECT_LE(Pdf::width(lines[i], false, 10), width) << lines[i];
    if (i + 1 < lines.size()) {
      // Each full piece would be too wide with one more letter.
      const std::string rest = word.substr(joined.size() + lines[i].size(), 1);
      EXPECT_GT(Pdf::width(lines[i] + rest, false, 10), width) << lines[i];
    }
    joined += lines[i];
  }
  // The last piece stays open and the next word follows it.
  EXPECT_EQ(lines.back().substr(lines.back().size() - 3), " cd");
  EXPECT_EQ(joined.substr(0, word.size()), word);
}

TEST(PdfWrap, ATooNarrowWidthStillTakesOneCharacterALine) {
  const std::vector<std::string> each{"a", "b", "c", "d"};
  // A width of zero, below zero or below one letter still places one character per line, so
  // wrapping always ends. Multibyte characters such as é and the arrow are never split.
  for (double width : {0.0, -5.0, 1.0}) EXPECT_EQ(Pdf::wrap("ab cd", false, 10, width), each) << width;
  EXPECT_EQ(Pdf::wrap("é→", true, 12, 0), (std::vector<std::string>{"é", "→"}));
}

}  // namespace
}  // namespace qv
