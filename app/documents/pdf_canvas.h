#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv::pdf {

// Colours as PDF writes them: red, green and blue from 0 to 1.
struct Color {
  std::string rgb;
};
namespace colors {
inline const Color navy{"0.122 0.231 0.341"};
inline const Color ink{"0.110 0.170 0.230"};
inline const Color muted{"0.420 0.470 0.520"};
inline const Color line{"0.850 0.880 0.910"};
inline const Color highlight{"1.000 0.950 0.800"};
inline const Color headBackground{"0.910 0.930 0.960"};
inline const Color teal{"0.160 0.440 0.530"};
inline const Color white{"1.000 1.000 1.000"};
}  // namespace colors

enum class Align { left, right, center };

struct Font {
  bool bold = false;
  double size = 9;
};

// A number with two decimals, as coordinates are written.
std::string fixed2(double v);
// A colour component with three decimals.
std::string fixed3(double v);

// Pages being laid out, top to bottom. y is measured down from the page's top
// edge and becomes page height − y when written.
class Canvas {
 public:
  static constexpr double margin = 40;

  explicit Canvas(bool landscape);

  double pageWidth() const { return width_; }
  double pageHeight() const { return height_; }
  double contentWidth() const { return width_ - 2 * margin; }
  double left() const { return margin; }
  double right() const { return width_ - margin; }

  double y = margin;

  // Whether a part h high still fits above the page's foot.
  bool fits(double h) const { return y + h <= height_ - margin - 14; }
  // Starts a new page unless h fits; returns whether it did. A page with
  // nothing on it yet is kept, so a part taller than a page cannot leave a
  // trail of blank pages.
  bool ensure(double h);
  // Starts a new page unless the current one is still empty.
  void newPage();

  void text(double x, double baseline, std::string_view utf8, Font font, const Color& color,
            Align align = Align::left);
  void fillRect(double x, double top, double w, double h, const Color& color);
  void strokeRect(double x, double top, double w, double h, const Color& color, double lineWidth);
  void line(double x1, double y1, double x2, double y2, const Color& color, double lineWidth = 0.6);
  void image(std::string_view name, double x, double top, double w, double h);
  // A raw operator line, for paths the primitives above do not cover.
  void op(std::string_view line);
  // A point in PDF coordinates, "x y".
  std::string point(double x, double down) const;

  const std::vector<std::string>& pages() const { return pages_; }
  // Draws on an earlier page from now on (the footers, once all are known).
  void turnTo(size_t page) { current_ = page; }

 private:
  void emit(std::string_view line);

  double width_;
  double height_;
  std::vector<std::string> pages_;
  size_t current_ = 0;
};

}  // namespace qv::pdf
