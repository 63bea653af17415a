/*
 * Draws a gantt block: a label column takes 30% of the content width, and the remaining width is
 * divided into equal day units. Bars and tick lines are placed by their day index times that unit.
 * The tick labels are repeated at the top of every page the rows run onto.
 */
#include <algorithm>
#include <string>

#include "documents/pdf_blocks.h"
#include "documents/pdf_text.h"
#include "foundation/number_text.h"
#include "foundation/record_field.h"

namespace qv::pdf {
namespace {

// "#1f3b57" or "#fff" as a fill colour; navy for anything else.
Color barColor(const std::string& hex) {
  std::string digits = hex.size() > 1 && hex[0] == '#' ? hex.substr(1) : "";
  // Short form doubles each digit, so "#fff" becomes "ffffff".
  if (digits.size() == 3) digits = {digits[0], digits[0], digits[1], digits[1], digits[2], digits[2]};
  if (digits.size() != 6 || digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
    return colors::navy;
  }
  std::string rgb;
  for (size_t i = 0; i < 6; i += 2) {
    if (i > 0) rgb += ' ';
    // Each pair is divided by 255 to give a three-decimal component. For example, "#1f3b57" gives
    // 31, 59 and 87, which become "0.122 0.231 0.341".
    rgb += fixed3(std::stoi(digits.substr(i, 2), nullptr, 16) / 255.0);
  }
  return {rgb};
}

}  // namespace

void drawGantt(Canvas& c, const Json& block) {
  // A total of at least 1 keeps the day width finite.
  const double total = std::max(1.0, numberOr(field(block, "total"), 1));
  const double labelWidth = 0.3 * c.contentWidth();
  const double chartX = c.left() + labelWidth;
  // On a portrait page the chart is 532 - 159.6 = 372.4 wide, so a total of 10 gives 37.24 per
  // day.
  const double day = (c.contentWidth() - labelWidth) / total;
  const Json& ticks = listOf(field(block, "ticks"));
  const auto drawTicks = [&] {
    for (const Json& tick : ticks) {
      const double x = chartX + numberOr(field(tick, "i"), 0) * day;
      c.text(x + 1, c.y + 8, printedText(field(tick, "label")), {false, 7}, colors::muted);
    }
    c.y += 12;
  };
  // Reserves room for the tick row plus one bar row so the ticks never sit alone at a page foot.
  c.ensure(12 + 22);
  drawTicks();
  for (const Json& row : listOf(field(block, "rows"))) {
    // ensure returns true only when it started a page, and that new page then gets its own tick
    // row.
    if (c.ensure(22)) drawTicks();
    const double top = c.y;
    c.line(c.left(), top + 22, c.right(), top + 22, colors::line, 0.5);
    for (const Json& tick : ticks) {
      const double x = chartX + numberOr(field(tick, "i"), 0) * day;
      c.line(x, top, x, top + 22, colors::line, 0.4);
    }
    c.text(c.left(), top + 9, printedText(field(row, "label")), {true, 8.5}, colors::ink);
    c.text(c.left(), top + 18, printedText(field(row, "sub")), {false, 6.8}, colors::muted);
    const double d = numberOr(field(row, "d"), 0);
    const double x = chartX + numberOr(field(row, "s"), 0) * day;
    // A bar is at least 3 wide, so zero-day rows still show a mark.
    const double w = std::max(3.0, d * day);
    c.fillRect(x, top + 5, w, 12, barColor(printedText(field(row, "color"))));
    const std::string label = numberText(d) + (d == 1 ? " day" : " days");
    // The day count goes inside the bar in white when it fits with 6 of padding. Otherwise it goes
    // just after the bar in grey.
    if (encodedWidth(encode(label), true, 7) + 6 <= w) {
      c.text(x + 3, top + 13.5, label, {true, 7}, colors::white);
    } else {
      c.text(x + w + 3, top + 13.5, label, {false, 7}, colors::muted);
    }
    c.y += 22;
  }
  c.y += 6;
}

}  // namespace qv::pdf
