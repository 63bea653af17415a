/*
 * Draws a table block. Columns get x positions and widths from fractions of the content width, and
 * every row's cells are wrapped before drawing so that row heights are known in advance. The
 * header band is drawn first and drawn again whenever ensure returns true for a row. Each row is
 * followed by a thin rule, and one row index can be shaded.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "documents/pdf_blocks.h"
#include "documents/pdf_text.h"
#include "documents/pdf_wrap.h"
#include "foundation/record_field.h"

namespace qv::pdf {
namespace {

// x and w are in points; label holds one entry per line of the label text.
struct Column {
  std::vector<std::string> label;
  double x = 0;
  double w = 0;
  Align align = Align::left;
  bool bold = false;

  // Text is anchored 4 pt inside either edge, or at the middle. With x 50 and w 100: right 146,
  // centre 100, left 54.
  double anchor() const {
    switch (align) {
      case Align::right: return x + w - 4;
      case Align::center: return x + w / 2;
      default: return x + 4;
    }
  }
};

struct Cell {
  Font font;
  const Color* color = &colors::ink;
  std::vector<std::string> lines;
  std::vector<std::string> sub;
  // For example, two lines at 8.6 and one sub line give 2 × 11.1 + 9.5 = 31.7.
  double height() const {
    return static_cast<double>(lines.size()) * (font.size + 2.5) + static_cast<double>(sub.size()) * 9.5;
  }
};

struct Row {
  std::vector<Cell> cells;
  // 8 is the floor, so even a row of empty cells has height.
  double height = 8;
};

std::vector<Column> columns(const Canvas& c, const Json& block) {
  std::vector<Column> out;
  double x = c.left();
  for (const Json& col : listOf(field(block, "cols"))) {
    Column k;
    const std::string label = printedText(field(col, "label"));
    for (const std::string_view line : paragraphs(label)) k.label.emplace_back(line);
    k.x = x;
    // The fraction is clamped at 0, and a missing w gives a zero width. Fractions are not
    // normalised, so their sum can pass 1.
    k.w = std::max(0.0, numberOr(field(col, "w"), 0)) * c.contentWidth();
    const std::string align = printedText(field(col, "align"));
    // Any other value aligns left.
    k.align = align == "right" ? Align::right : align == "center" ? Align::center : Align::left;
    k.bold = truthy(field(col, "bold"));
    x += k.w;
    out.push_back(std::move(k));
  }
  return out;
}

// One cell per column. Missing values become empty Json, and values beyond the columns are
// ignored. A value is either printed as plain text or is a record with text, sub, bold and big.
Row layoutRow(const std::vector<Column>& cols, const Json& cells, double size) {
  Row row;
  const Json& values = listOf(cells);
  for (size_t i = 0; i < cols.size(); ++i) {
    const Json& v = i < values.size() ? values[i] : Json();
    const bool record = v.is_object();
    Cell cell;
    const bool big = record && truthy(field(v, "big"));
    // A big cell is 11 pt whatever the table size. A cell is bold when either its column or its
    // record asks for it.
    cell.font = {cols[i].bold || (record && truthy(field(v, "bold"))), big ? 11 : size};
    if (big) cell.color = &colors::navy;
    cell.lines =
        wrapText(printedText(record ? field(v, "text") : v), cell.font.bold, cell.font.size, cols[i].w - 8);
    if (record) {
      if (const std::string sub = printedText(field(v, "sub")); !sub.empty()) {
        cell.sub = wrapText(sub, false, 7.6, cols[i].w - 8);
      }
    }
    // The tallest cell plus 4 pt of padding above and below.
    row.height = std::max(row.height, cell.height() + 8);
    row.cells.push_back(std::move(cell));
  }
  return row;
}

}  // namespace

void drawTable(Canvas& c, const Json& block) {
  const std::vector<Column> cols = columns(c, block);
  const double size = numberOr(field(block, "size"), 8.6);
  const double headSize = numberOr(field(block, "headSize"), 7.6);
  size_t headLines = 0;
  bool hasHead = false;
  for (const Column& col : cols) {
    headLines = std::max(headLines, col.label.size());
    for (const std::string& l : col.label) hasHead = hasHead || !l.empty();
  }
  // One label line gives a 14 pt band; more give 6 plus a line step each. Two lines at 7.6 give 6
  // + 2 × 9.1 = 24.2.
  const double band = headLines <= 1 ? 14 : 6 + static_cast<double>(headLines) * (headSize + 1.5);
  const auto drawHead = [&] {
    c.fillRect(c.left(), c.y, c.contentWidth(), band, colors::headBackground);
    for (const Column& col : cols) {
      for (size_t k = 0; k < col.label.size(); ++k) {
        c.text(col.anchor(), c.y + 9.8 + static_cast<double>(k) * (headSize + 1.5), col.label[k],
               {true, headSize}, colors::ink, col.align);
      }
    }
    c.y += band + 1;
  };

  const Json& rows = listOf(field(block, "rows"));
  const Json& highlight = field(block, "highlight");
  std::vector<Row> laid;
  laid.reserve(rows.size());
  // All rows are laid out first, so the first row's height is known when placing the header.
  for (const Json& r : rows) laid.push_back(layoutRow(cols, r, size));
  if (hasHead) {
    // A header alone at the foot of a page says nothing: keep it with the first row.
    c.ensure(band + 1 + (laid.empty() ? 0 : laid[0].height));
    drawHead();
  }
  for (size_t r = 0; r < laid.size(); ++r) {
    const Row& row = laid[r];
    if (c.ensure(row.height) && hasHead) drawHead();
    // Compared as a number with the row index, so 2 shades the third row and a non-integer never
    // matches.
    if (highlight.is_number() && highlight.get<double>() == static_cast<double>(r)) {
      c.fillRect(c.left(), c.y, c.contentWidth(), row.height, colors::highlight);
    }
    for (size_t i = 0; i < cols.size(); ++i) {
      const Cell& cell = row.cells[i];
      // The first baseline sits 4 pt plus the font size below the row's top.
      double baseline = c.y + 4 + cell.font.size;
      for (const std::string& line : cell.lines) {
        c.text(cols[i].anchor(), baseline, line, cell.font, *cell.color, cols[i].align);
        baseline += cell.font.size + 2.5;
      }
      // The first sub line lands 2.5 + 7.6 below the last main line. At size 8.6 with one line,
      // the main baseline is y + 12.6 and the sub baseline y + 22.7.
      baseline += 7.6 - cell.font.size;
      for (const std::string& line : cell.sub) {
        c.text(cols[i].anchor(), baseline, line, {false, 7.6}, colors::muted, cols[i].align);
        baseline += 9.5;
      }
    }
    c.y += row.height;
    c.line(c.left(), c.y, c.right(), c.y, colors::line, 0.5);
  }
  // Leaves 6 pt after the table.
  c.y += 6;
}

}  // namespace qv::pdf
