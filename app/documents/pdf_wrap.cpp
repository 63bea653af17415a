#include "documents/pdf_wrap.h"

#include "documents/pdf_data.h"
#include "documents/pdf_text.h"
#include "foundation/utf8.h"

namespace qv::pdf {
namespace {

// Widths are summed in font units, which are whole numbers, so a line's
// width does not depend on how it was put together.
class Measure {
 public:
  Measure(bool bold, double size, double width)
      : table_(bold ? PdfData::helveticaBold : PdfData::helvetica), size_(size), width_(width) {}

  long units(std::string_view text) const {
    long sum = 0;
    for (const char ch : encode(text)) {
      const unsigned w = table_[static_cast<unsigned char>(ch)];
      sum += w == 0 ? 500 : w;
    }
    return sum;
  }
  bool fits(long units) const { return static_cast<double>(units) * size_ / 1000 <= width_; }

 private:
  const std::array<std::uint16_t, 256>& table_;
  double size_;
  double width_;
};

std::vector<std::string_view> words(std::string_view paragraph) {
  std::vector<std::string_view> out;
  size_t start = 0;
  for (size_t i = 0; i < paragraph.size();) {
    const size_t at = i;
    if (isJsWhitespace(nextCodePoint(paragraph, i))) {
      if (at > start) out.push_back(paragraph.substr(start, at - start));
      start = i;
    }
  }
  if (paragraph.size() > start) out.push_back(paragraph.substr(start));
  return out;
}

}  // namespace

std::vector<std::string> wrapText(std::string_view text, bool bold, double size, double width) {
  const Measure m(bold, size, width);
  const long space = m.units(" ");
  std::vector<std::string> lines;
  for (const std::string_view paragraph : paragraphs(text)) {
    std::string line;
    long lineUnits = 0;
    bool started = false;
    for (const std::string_view word : words(paragraph)) {
      const long wordUnits = m.units(word);
      if (started && m.fits(lineUnits + space + wordUnits)) {
        line += ' ';
        line += word;
        lineUnits += space + wordUnits;
        continue;
      }
      if (started) lines.push_back(std::move(line));
      line.clear();
      lineUnits = 0;
      started = true;
      if (m.fits(wordUnits)) {
        line = word;
        lineUnits = wordUnits;
        continue;
      }
      // Too wide on a line of its own: break between characters, each piece
      // as long as fits but never empty, and keep the last piece open.
      for (size_t i = 0; i < word.size();) {
        const size_t at = i;
        nextCodePoint(word, i);
        const std::string_view ch = word.substr(at, i - at);
        const long chUnits = m.units(ch);
        if (!line.empty() && !m.fits(lineUnits + chUnits)) {
          lines.push_back(std::move(line));
          line.clear();
          lineUnits = 0;
        }
        line += ch;
        lineUnits += chUnits;
      }
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace qv::pdf
