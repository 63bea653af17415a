// The blocks made of text and rules: letterhead, headings, paragraphs,
// notes, facts, lists, check lists and signature lines.
#include <algorithm>
#include <cmath>

#include "documents/pdf_blocks.h"
#include "documents/pdf_text.h"
#include "documents/pdf_wrap.h"
#include "foundation/record_field.h"

namespace qv::pdf {
namespace {

// Measures what will actually be printed: the text is encoded first, so a spelled-out symbol
// counts as the width of its replacement characters.
double textWidth(const std::string& s, Font f) {
  return encodedWidth(encode(s), f.bold, f.size);
}

// Shared by paragraphs and notes. The block's "text" is wrapped to the full content width, and
// each line is drawn with its baseline font.size below the running y. y then advances by step per
// line, so step sets the leading. Room is requested one line (12 points) at a time, not for the
// whole text. The 3 points added after the last line separate this block from the next.
void drawLines(Canvas& c, const Json& block, Font font, const Color& color, double step) {
  for (const std::string& line :
       wrapText(printedText(field(block, "text")), font.bold, font.size, c.contentWidth())) {
    c.ensure(12);
    c.text(c.left(), c.y + font.size, line, font, color);
    c.y += step;
  }
  c.y += 3;
}

}  // namespace

void drawHead(Canvas& c, const ImageSet& images, const Json& block) {
  const double top = c.y;
  double bottom = top;
  if (const Image* logo = images.logo()) {
    // The logo is scaled to 60 points tall but capped at 150 wide. A 400×100 logo would be 240
    // wide at 60 tall, so it becomes 150 wide and 37.5 tall.
    const double w = std::min(150.0, 60.0 * logo->w / logo->h);
    const double h = w * logo->h / logo->w;
    c.image(logo->name, c.right() - w, top - 4, w, h);
    // bottom records where the logo ends, so the rule below can clear it.
    bottom = top - 4 + h;
  }
  c.text(c.left(), top + 16, printedText(field(block, "company")), {true, 17}, colors::navy);
  // Contact lines start 14 points below the company name's baseline and step 11 points each.
  double lineY = top + 30;
  for (const Json& line : listOf(field(block, "lines"))) {
    c.text(c.left(), lineY, printedText(line), {false, 8.5}, colors::muted);
    lineY += 11;
  }
  // lineY is already one step past the last contact line. The navy rule goes 4 points below
  // whichever ends lower, the lines or the logo.
  c.y = std::max(lineY, bottom) + 4;
  c.line(c.left(), c.y, c.right(), c.y, colors::navy, 2);
  c.y += 18;
  c.text(c.left(), c.y, upper(printedText(field(block, "title"))), {true, 12.5}, colors::teal);
  c.y += 12;
}

void drawHeading(Canvas& c, const std::string& heading) {
  // Asks for 40 points, more than the band's 21, so some room for the content after the heading is
  // requested along with it.
  c.ensure(40);
  c.y += 6;
  c.fillRect(c.left(), c.y, c.contentWidth(), 15, colors::navy);
  c.text(c.left() + 6, c.y + 10.8, upper(heading), {true, 8.5}, colors::white);
  c.y += 21;
}

void drawParagraph(Canvas& c, const Json& block) {
  // Paragraph lines are 9.5 points with a 12.5-point step. Bold comes from the block's optional
  // "bold" flag.
  drawLines(c, block, {truthy(field(block, "bold")), 9.5}, colors::ink, 12.5);
}

void drawNote(Canvas& c, const Json& block) {
  drawLines(c, block, {false, 8}, colors::muted, 11);
}

// Label/value pairs go two to a row, with even indexes in the left half and odd indexes in the
// right. Each side's label width is its widest bold label plus a 10-point gap, so the values on
// that side line up.
void drawInfo(Canvas& c, const Json& block) {
  const Json& pairs = listOf(field(block, "pairs"));
  const double half = c.contentWidth() / 2;
  double labelWidth[2] = {0, 0};
  for (size_t i = 0; i < pairs.size(); ++i) {
    labelWidth[i % 2] =
        std::max(labelWidth[i % 2], textWidth(printedText(itemAt(pairs[i], 0)), {true, 8}) + 10);
  }
  // A label measuring 30 points gives 40, which is raised to 60. One measuring 200 gives 210,
  // which is cut to 150.
  for (double& w : labelWidth) w = std::clamp(w, 60.0, 150.0);
  // This condition handles an odd count: with 5 pairs, rows 0 to 2 are drawn and the last row has
  // only a left side.
  for (size_t row = 0; row * 2 < pairs.size(); ++row) {
    c.ensure(14);
    double height = 13;
    for (size_t side = 0; side < 2 && row * 2 + side < pairs.size(); ++side) {
      const Json& pair = pairs[row * 2 + side];
      const std::string label = printedText(itemAt(pair, 0));
      const std::string value = printedText(itemAt(pair, 1));
      const double x = c.left() + static_cast<double>(side) * half;
      c.text(x, c.y + 9, label, {true, 8}, colors::muted);
      // Values wrap in what remains of the half after the label column and an 8-point gap.
      const auto lines = wrapText(value, false, 9, half - labelWidth[side] - 8);
      for (size_t k = 0; k < lines.size(); ++k) {
        c.text(x + labelWidth[side], c.y + 9 + 11 * static_cast<double>(k), lines[k], {false, 9},
               colors::ink);
      }
      // A row is as tall as its tallest value at 11 points a line, with a minimum of 13. One line
      // gives 13, and three lines give 33.
      height = std::max(height, 11 * static_cast<double>(lines.size()));
    }
    c.y += height + 1;
  }
  c.y += 4;
}

void drawList(Canvas& c, const Json& block) {
  for (const Json& entry : listOf(field(block, "items"))) {
    // Items wrap 14 points narrower than the content, which leaves room for the bullet. Room for
    // all of an item's lines is then requested at once.
    const auto lines = wrapText(printedText(entry), false, 9, c.contentWidth() - 14);
    const double height = 12 * static_cast<double>(lines.size());
    c.ensure(height);
    c.text(c.left() + 2, c.y + 9, "•", {false, 9}, colors::ink);
    for (size_t k = 0; k < lines.size(); ++k) {
      c.text(c.left() + 14, c.y + 9 + 12 * static_cast<double>(k), lines[k], {false, 9}, colors::ink);
    }
    c.y += height + 1;
  }
  c.y += 3;
}

void drawColumns(Canvas& c, const Json& block) {
  const Json& items = listOf(field(block, "items"));
  // The left column is filled first and takes the extra item. With 5 items, the left column gets
  // (5+1)/2 = 3 (items 0 to 2), and row r pairs item r with item r+3.
  const size_t leftCount = (items.size() + 1) / 2;
  const double width = (c.contentWidth() - 24) / 2;
  for (size_t row = 0; row < leftCount; ++row) {
    c.ensure(12);
    for (size_t side = 0; side < 2; ++side) {
      const size_t i = row + side * leftCount;
      // Skips the empty right cell in the last row when the count is odd.
      if (i >= items.size()) continue;
      const double x = c.left() + static_cast<double>(side) * (width + 24);
      c.text(x, c.y + 9, "•  " + printedText(itemAt(items[i], 0)), {false, 9}, colors::ink);
      // Each item's second element is right-aligned at the column's right edge, x + width.
      c.text(x + width, c.y + 9, printedText(itemAt(items[i], 1)), {false, 8.5}, colors::muted, Align::right);
    }
    c.y += 12.5;
  }
  c.y += 4;
}

void drawChecks(Canvas& c, const Json& block) {
  for (const Json& group : listOf(field(block, "groups"))) {
    // Each group is [title, checks]. The 28 points requested cover the 15-point title step plus at
    // least one check line.
    c.ensure(28);
    c.text(c.left(), c.y + 9, upper(printedText(itemAt(group, 0))), {true, 8.5}, colors::muted);
    c.y += 15;
    for (const Json& check : listOf(itemAt(group, 1))) {
      const auto lines = wrapText(printedText(check), false, 9, c.contentWidth() - 18);
      const double height = 12 * static_cast<double>(lines.size());
      c.ensure(height + 2);
      // An empty 8-point box is drawn before each check, and the check text is wrapped 18 points
      // narrower than the content.
      c.strokeRect(c.left(), c.y + 1.5, 8, 8, colors::ink, 0.7);
      for (size_t k = 0; k < lines.size(); ++k) {
        c.text(c.left() + 16, c.y + 9 + 12 * static_cast<double>(k), lines[k], {false, 9}, colors::ink);
      }
      c.y += height + 3;
    }
    c.y += 4;
  }
}

void drawSignatureLines(Canvas& c, const Json& block) {
  const Json& labels = listOf(field(block, "lines"));
  const double cw = c.contentWidth();
  // Without "side", each label gets its own row: a signature rule over 62% of the width and a date
  // rule from 70% to the right margin, with labels underneath.
  if (!truthy(field(block, "side"))) {
    for (const Json& label : labels) {
      c.ensure(40);
      c.y += 30;
      c.line(c.left(), c.y, c.left() + 0.62 * cw, c.y, colors::ink, 0.7);
      c.line(c.left() + 0.7 * cw, c.y, c.right(), c.y, colors::ink, 0.7);
      c.text(c.left(), c.y + 10, printedText(label), {false, 8}, colors::muted);
      c.text(c.left() + 0.7 * cw, c.y + 10, "Date", {false, 8}, colors::muted);
      c.y += 12;
    }
    return;
  }
  // Also guards the division by the label count below.
  if (labels.empty()) return;
  c.ensure(48);
  c.y += 30;
  // With "side", all labels share one row. With two labels on 500 points of content, each part is
  // 250, giving a signature rule at 0–150 and a date rule at 165–235 within it.
  const double part = cw / static_cast<double>(labels.size());
  for (size_t i = 0; i < labels.size(); ++i) {
    const double x = c.left() + part * static_cast<double>(i);
    c.line(x, c.y, x + 0.6 * part, c.y, colors::ink, 0.7);
    c.line(x + 0.66 * part, c.y, x + 0.94 * part, c.y, colors::ink, 0.7);
    c.text(x, c.y + 10, printedText(labels[i]), {false, 8}, colors::muted);
    c.text(x + 0.66 * part, c.y + 10, "Date", {false, 8}, colors::muted);
  }
  c.y += 14;
}

// Stroke points are fractions, clamped to 0..1 and mapped into the 210×70 box with 6- and 4-point
// insets, so the ink stays in a 198×62 area.
void drawSigned(Canvas& c, const Json& block) {
  std::vector<std::string> record;
  for (const Json& line : listOf(field(block, "lines"))) {
    for (std::string& l : wrapText(printedText(line), false, 8, c.contentWidth()))
      record.push_back(std::move(l));
  }
  // Room is requested for the whole block: the 82 points of the box area, the 12-point signer
  // line, 11 points per record line, and the closing 6.
  c.ensure(82 + 12 + 11 * static_cast<double>(record.size()) + 6);
  const double top = c.y;
  c.strokeRect(c.left(), top, 210, 70, colors::line, 0.6);
  std::string path;
  for (const Json& stroke : listOf(field(block, "strokes"))) {
    std::vector<std::pair<double, double>> points;
    for (const Json& p : listOf(stroke)) {
      // Points with fewer than two coordinates are dropped, and a coordinate that is not a number
      // becomes 0.
      if (listOf(p).size() < 2) continue;
      points.emplace_back(c.left() + 6 + std::clamp(numberOr(itemAt(p, 0), 0), 0.0, 1.0) * 198,
                          top + 4 + std::clamp(numberOr(itemAt(p, 1), 0), 0.0, 1.0) * 62);
    }
    if (points.empty()) continue;
    // A tap leaves one point; a short dash makes it visible.
    if (points.size() == 1) points.emplace_back(points[0].first + 0.6, points[0].second);
    // Each stroke starts its own subpath with m and joins its points with l.
    path += '\n';
    path += c.point(points[0].first, points[0].second);
    path += " m";
    for (size_t k = 1; k < points.size(); ++k) {
      path += ' ';
      path += c.point(points[k].first, points[k].second);
      path += " l";
    }
  }
  // All strokes are drawn in one operation inside q/Q, so the ink color, the 1.3-point width and
  // the round caps and joins do not carry over to later drawing. Nothing is written if no stroke
  // had a usable point.
  if (!path.empty()) c.op("q " + colors::ink.rgb + " RG 1.30 w 1 J 1 j" + path + "\nS Q");
  c.y = top + 82;
  std::string signer = "Signed by " + printedText(field(block, "name"));
  // The email is added only when it is non-empty.
  if (const std::string email = printedText(field(block, "email")); !email.empty()) signer += "  ·  " + email;
  c.text(c.left(), c.y, signer, {true, 9.5}, colors::ink);
  c.y += 12;
  for (const std::string& line : record) {
    c.text(c.left(), c.y, line, {false, 8}, colors::muted);
    c.y += 11;
  }
  c.y += 6;
}

}  // namespace qv::pdf
