/*
 * Turns the contractor's per-side measurements into net paintable wall area, and totals the net
 * areas and the window and door counts across all sides into one Walls record. Anything other than
 * an array of sides gives an empty Walls.
 */
#include "pricing/exterior/measured_sides.h"

#include <algorithm>

#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"

namespace qv::Engine {
namespace {
constexpr const char* kSideNames[] = {"Front",   "Rear",   "Left side", "Right side", "Garage / addition",
                                      "Other 1", "Other 2"};
}  // namespace

Walls measureSides(const Json& sides, const ExteriorSettings& s) {
  Walls w;
  if (!sides.is_array()) return w;
  const double windowSf = s.figures().windowSf;
  const double doorSf = s.figures().doorSf;
  const double deduction = s.figures().openingDeduction;
  w.sides.reserve(sides.size());
  for (size_t i = 0; i < sides.size(); ++i) {
    const Json& side = sides[i];
    const double win = N(field(side, "win"));
    const double door = N(field(side, "door"));
    Side out;
    // A side without its own name takes the label for its place in the list; from the eighth side
    // on, that label is empty text.
    out.name = pick(field(side, "name"), i < std::size(kSideNames) ? Json(kSideNames[i]) : Json(""));
    // Gross area is the wall rectangle plus the gable triangle, base times rise over two: a 30 by
    // 18 wall with a 24 by 6 gable gives 540 + 72 = 612.
    out.gross = N(field(side, "len")) * N(field(side, "h")) + N(field(side, "gb")) * N(field(side, "gr")) / 2;
    out.open = (win * windowSf + door * doorSf) * deduction;
    // Openings larger than the wall clamp the side to zero rather than subtracting from the total.
    out.net = std::max(0.0, out.gross - out.open);
    w.measured += out.net;
    w.windows += win;
    w.doors += door;
    w.sides.push_back(std::move(out));
  }
  return w;
}

}  // namespace qv::Engine
