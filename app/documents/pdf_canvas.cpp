/*
 * Implements the canvas that records drawing as PDF content-stream operator lines, one string per
 * page. Layout code measures y down from the top edge, and point flips that to PDF's bottom-up
 * coordinates. fixed2 and fixed3 print numbers with a fixed count of decimals through integer
 * arithmetic. Footers are drawn last by turning back to earlier pages.
 */
#include "documents/pdf_canvas.h"

#include <cmath>

#include "documents/pdf_text.h"

namespace qv::pdf {
namespace {

// Scales and rounds to an integer, then prints the whole part, a dot and the zero-padded
// remainder. For example, 1.05 at scale 100 gives 105, printed as "1.05". Non-finite values print
// as zero.
std::string fixed(double v, int decimals, long long scale) {
  if (!std::isfinite(v)) v = 0;
  const double r = std::round(v * static_cast<double>(scale));
  // Keeps the cast to long long in range; larger magnitudes print as "9999999" or "-9999999".
  if (std::fabs(r) > 9e15) return v < 0 ? "-9999999" : "9999999";
  long long n = static_cast<long long>(r);
  std::string out = n < 0 ? "-" : "";
  if (n < 0) n = -n;
  std::string frac = std::to_string(n % scale);
  out += std::to_string(n / scale) + "." + std::string(decimals - frac.size(), '0') + frac;
  return out;
}

}  // namespace

std::string fixed2(double v) {
  return fixed(v, 2, 100);
}
std::string fixed3(double v) {
  return fixed(v, 3, 1000);
}

Canvas::Canvas(bool landscape) : width_(landscape ? 792 : 612), height_(landscape ? 612 : 792), pages_(1) {}

bool Canvas::ensure(double h) {
  // A part that does not fit still stays on an empty page, so ensure returns false there and the
  // caller draws past the foot.
  if (fits(h) || pages_[current_].empty()) return false;
  newPage();
  return true;
}

void Canvas::newPage() {
  if (!pages_[current_].empty()) {
    pages_.emplace_back();
    current_ = pages_.size() - 1;
  }
  // The cursor returns to the top margin even when the empty current page is reused.
  y = margin;
}

void Canvas::emit(std::string_view line) {
  std::string& page = pages_[current_];
  // Operators are separated by newlines, with none before the first line of a page.
  if (!page.empty()) page += '\n';
  page += line;
}

std::string Canvas::point(double x, double down) const {
  // Flips down-from-top into PDF's bottom-up y: on a portrait page, 40 down becomes 752.
  return fixed2(x) + " " + fixed2(height_ - down);
}

void Canvas::text(double x, double baseline, std::string_view utf8, Font font, const Color& color,
                  Align align) {
  const std::string bytes = encode(utf8);
  if (bytes.empty()) return;
  if (align != Align::left) {
    const double w = encodedWidth(bytes, font.bold, font.size);
    // Right alignment puts the text's right edge at x, and centre puts its middle at x. The width
    // is measured on the encoded bytes actually written.
    x -= align == Align::right ? w : w / 2;
  }
  // F1 and F2 are the resource names the page gives the regular and bold fonts.
  emit("BT /" + std::string(font.bold ? "F2 " : "F1 ") + fixed2(font.size) + " Tf " + color.rgb + " rg " +
       point(x, baseline) + " Td " + literal(bytes) + " Tj ET");
}

void Canvas::fillRect(double x, double top, double w, double h, const Color& color) {
  // A PDF rectangle starts at its lower-left corner, hence top + h. For example, top 100 and h 20
  // on a portrait page start at y 672.
  emit(color.rgb + " rg " + point(x, top + h) + " " + fixed2(w) + " " + fixed2(h) + " re f");
}

void Canvas::strokeRect(double x, double top, double w, double h, const Color& color, double lineWidth) {
  emit(color.rgb + " RG " + fixed2(lineWidth) + " w " + point(x, top + h) + " " + fixed2(w) + " " +
       fixed2(h) + " re S");
}

void Canvas::line(double x1, double y1, double x2, double y2, const Color& color, double lineWidth) {
  emit(color.rgb + " RG " + fixed2(lineWidth) + " w " + point(x1, y1) + " m " + point(x2, y2) + " l S");
}

void Canvas::image(std::string_view name, double x, double top, double w, double h) {
  // The matrix scales the unit image square to w by h at its lower-left corner. q and Q keep that
  // transform from affecting later operators.
  emit("q " + fixed2(w) + " 0 0 " + fixed2(h) + " " + point(x, top + h) + " cm /" + std::string(name) +
       " Do Q");
}

void Canvas::op(std::string_view line) {
  emit(line);
}

}  // namespace qv::pdf
