// Photos two to a row and drawings one to a row, each with its caption.
#include <algorithm>
#include <string>
#include <vector>

#include "documents/pdf_blocks.h"
#include "documents/pdf_wrap.h"
#include "foundation/record_field.h"

namespace qv::pdf {
namespace {

// One drawable item: its size after fitting, and its caption and sub lines already wrapped and cut
// to their line limits.
struct Picture {
  Image image;
  double w = 0;
  double h = 0;
  std::vector<std::string> caption;
  std::vector<std::string> sub;
};

// Empty text yields no lines, so no space is reserved for it.
std::vector<std::string> firstLines(const std::string& s, bool bold, double size, double width, size_t most) {
  if (s.empty()) return {};
  std::vector<std::string> lines = wrapText(s, bold, size, width);
  if (lines.size() > most) lines.resize(most);
  return lines;
}

// The items that can be drawn, fitted to a width or, when taller, a height.
std::vector<Picture> pictures(const Json& block, double width, double maxHeight, Font caption,
                              size_t captionLines, size_t subLines) {
  std::vector<Picture> out;
  for (const Json& item : listOf(field(block, "items"))) {
    // Items whose image cannot be read are dropped, so result indices need not match the items
    // list.
    std::optional<Image> image = ImageSet::read(item);
    if (!image) continue;
    Picture p;
    // Height over width. For example, a 300x600 image has ratio 2: at width 200 it would be 400
    // tall, so with maxHeight 230 it becomes 230 by 115.
    const double ratio = static_cast<double>(image->h) / image->w;
    p.w = width;
    p.h = width * ratio;
    if (p.h > maxHeight) {
      p.h = maxHeight;
      p.w = maxHeight / ratio;
    }
    // Captions are wrapped to the full width, not to the fitted picture width.
    p.caption = firstLines(printedText(field(item, "cap")), caption.bold, caption.size, width, captionLines);
    p.sub = firstLines(printedText(field(item, "sub")), false, 7.5, width, subLines);
    p.image = std::move(*image);
    out.push_back(std::move(p));
  }
  return out;
}

}  // namespace

void drawPhotos(Canvas& c, ImageSet& images, const Json& block) {
  // Two columns with a 14 pt gutter between them; a content width of 500 gives 243 each.
  const double column = (c.contentWidth() - 14) / 2;
  std::vector<Picture> items = pictures(block, column, 230, {false, 8.5}, 3, 1);
  if (items.empty()) return;
  // The tallest photo of the pair, plus 6, plus 10.5 per line of the pair's longest caption and
  // sub together, plus 12. For example, photos 150 and 180 tall with 3 and 2 lines give 180 + 6 +
  // 31.5 + 12 = 229.5.
  const auto rowHeight = [&](size_t first) {
    double photo = 0;
    size_t lines = 0;
    for (size_t i = first; i < std::min(first + 2, items.size()); ++i) {
      photo = std::max(photo, items[i].h);
      lines = std::max(lines, items[i].caption.size() + items[i].sub.size());
    }
    return photo + 6 + static_cast<double>(lines) * 10.5 + 12;
  };
  if (const std::string title = printedText(field(block, "title")); !title.empty()) {
    // Room is asked for the heading (34) together with the first row, so the heading is not left
    // alone.
    c.ensure(rowHeight(0) + 34);
    drawHeading(c, title);
  }
  for (size_t first = 0; first < items.size(); first += 2) {
    const double height = rowHeight(first);
    c.ensure(height);
    for (size_t i = first; i < std::min(first + 2, items.size()); ++i) {
      Picture& p = items[i];
      // The second item of a row starts one column and one gutter to the right.
      const double x = c.left() + static_cast<double>(i - first) * (column + 14);
      // Centred in its column. The image is moved out, so each picture can be drawn once only.
      c.image(images.use(std::move(p.image)), x + (column - p.w) / 2, c.y, p.w, p.h);
      // Captions start 10 below the picture's bottom and are left-aligned in the column.
      double baseline = c.y + p.h + 10;
      for (const std::string& line : p.caption) {
        c.text(x, baseline, line, {false, 8.5}, colors::ink);
        baseline += 10.5;
      }
      for (const std::string& line : p.sub) {
        c.text(x, baseline, line, {false, 7.5}, colors::muted);
        baseline += 10.5;
      }
    }
    // Advances by the computed row height, not by where the last baseline ended.
    c.y += height;
  }
}

// One figure per row at full content width, capped at 290 tall, with up to two bold 9 pt caption
// lines and two sub lines.
void drawFigures(Canvas& c, ImageSet& images, const Json& block) {
  const double width = c.contentWidth();
  std::vector<Picture> items = pictures(block, width, 290, {true, 9}, 2, 2);
  if (items.empty()) return;
  // Height plus 8, 11 per caption line, 10 per sub line, and 14 below.
  const auto rowHeight = [](const Picture& p) {
    return p.h + 8 + static_cast<double>(p.caption.size()) * 11 + static_cast<double>(p.sub.size()) * 10 + 14;
  };
  if (const std::string title = printedText(field(block, "title")); !title.empty()) {
    // The heading is kept with the first figure.
    c.ensure(rowHeight(items[0]) + 34);
    drawHeading(c, title);
  }
  for (Picture& p : items) {
    const double height = rowHeight(p);
    c.ensure(height);
    c.image(images.use(std::move(p.image)), c.left() + (width - p.w) / 2, c.y, p.w, p.h);
    // Captions start 12 below the figure and sit at the content's left edge, not centred.
    double baseline = c.y + p.h + 12;
    for (const std::string& line : p.caption) {
      c.text(c.left(), baseline, line, {true, 9}, colors::ink);
      baseline += 11;
    }
    for (const std::string& line : p.sub) {
      c.text(c.left(), baseline, line, {false, 7.5}, colors::muted);
      baseline += 10;
    }
    c.y += height;
  }
}

}  // namespace qv::pdf
