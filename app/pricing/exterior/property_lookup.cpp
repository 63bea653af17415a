/*
 * Estimates a house's wall area and trim runs from listing facts and shape answers before anyone
 * has measured it. lookup reads living area and stories from the listing and fills each unanswered
 * shape answer with a default through Shape. It models the footprint as a rectangle 1.6 times as
 * long as it is wide, with the perimeter scaled up for L-shaped and complex outlines, and derives
 * walls, openings and trim from that. writeLookup gives the record form.
 */
#include "pricing/exterior/property_lookup.h"

#include <algorithm>
#include <cmath>

#include "foundation/json_builder.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "pricing/exterior/listing_reader.h"

namespace qv::Engine {
namespace {

// A house-shape answer, or its default when not answered.
struct Shape {
  // Shape keeps only a reference to the details record, and text hands back a reference to its
  // fallback.
  explicit Shape(const Json& details) : d(details) {}
  const std::string& text(const char* key, const std::string& fallback) const {
    const Json& v = field(d, key);
    return blank(v) ? fallback : textOf(v);
  }
  double num(const char* key, double fallback) const {
    const Json& v = field(d, key);
    return blank(v) ? fallback : N(v);
  }
  const Json& d;
};

// Kept at namespace scope so the references Shape::text returns to these fallbacks stay valid
// after the call.
const std::string kAttached = "Attached", kYes = "Y", kGable = "Gable", kRectangle = "Simple rectangle";

}  // namespace

Lookup lookup(const Json& job, const ExteriorSettings& s) {
  const Json& listing = field(job, "listing");
  const Shape shape(field(job, "details"));
  // A negative living area is a typing slip, not a house: it reads as none.
  const double living = std::max(0.0, N(field(listing, "living")));
  const double stories = N(field(listing, "stories"));
  const std::string& garage = shape.text("garage", kAttached);
  const double stalls = shape.num("stalls", 2);
  const bool paintDetached = shape.text("paintDetached", kYes) == "Y";
  const bool gable = shape.text("roof", kGable) == "Gable";
  const double pitch = shape.num("pitch", 6);
  const std::string& form = shape.text("shape", kRectangle);
  const double storyHeight = shape.num("storyHeight", 9);
  const double daylight = shape.num("daylight", 0);
  const double overhang = shape.num("overhang", 1.5);
  const double calibration = shape.num("calibration", 1);

  Lookup l;
  // Blank or zero stories count as one story: 2,000 sf over 2 stories gives a 1,000 sf footprint.
  l.footprint = living / std::max(1.0, stories);
  const double shapeFactor = form == "Complex" ? 1.3 : form == "L-shape" ? 1.15 : 1.03;
  l.perimeter = 4 * std::sqrt(l.footprint) * shapeFactor;
  // The footprint's short side when it is 1.6 times as long as wide: √(1000 ÷ 1.6) = 25.
  const double shortSide = std::sqrt(l.footprint / 1.6);
  l.wallHeight = std::max(1.0, stories) * storyHeight + daylight;
  const double mainWalls = l.perimeter * l.wallHeight;
  // Two end triangles, each with base shortSide and height shortSide ÷ 2 × pitch ÷ 12, add up to
  // shortSide times the rise: 25 × 6.25 = 156.25.
  const double gables = gable ? shortSide * (shortSide / 2 * pitch / 12) : 0;
  double garageWalls = 0;
  if (garage == "Attached") {
    // 12 ft of wall per stall plus 24 ft, one story high: two stalls give 48 × 9 = 432. A detached
    // garage counts this twice and adds its gable ends.
    garageWalls = (12 * stalls + 24) * storyHeight;
  } else if (garage == "Detached" && paintDetached) {
    garageWalls = 2 * (12 * stalls + 24) * storyHeight + 24 * pitch;
  }
  l.grossWall = mainWalls + gables + garageWalls;

  l.estWindows = ROUND(living / 125);
  l.estDoors = living > 0 ? 2 : 0;
  const double openings =
      (l.estWindows * s.figures().windowSf + l.estDoors * s.figures().doorSf) * s.figures().openingDeduction;
  // The walls less the openings, scaled by the calibration and rounded to the nearest 10; with no
  // living area there is no estimate at all.
  l.wallSf = living > 0 ? ROUND(std::max(0.0, l.grossWall - openings) * calibration / 10) * 10 : 0;

  // A gable roof has no eave along its two short end walls.
  const double eave = gable ? l.perimeter - 2 * shortSide : l.perimeter;
  const double rise = shortSide / 2 * pitch / 12;
  l.sides = form == "Complex" ? 10 : form == "L-shape" ? 6 : 4;
  const double corners = l.sides + (garage == "Attached" ? 2 : 0);
  l.soffit = ROUND(eave * overhang);
  // Adds four rakes, each running from eave to ridge: √(12.5² + 6.25²) ≈ 13.98.
  l.fascia =
      gable ? ROUND(eave + 4 * std::sqrt((shortSide / 2) * (shortSide / 2) + rise * rise)) : ROUND(eave);
  // Corner boards at each outline corner, plus two for an attached garage, and a band around the
  // house once it has two stories or more.
  l.trim = ROUND(corners * l.wallHeight + (stories >= 2 ? l.perimeter : 0));
  l.wtrim = l.estWindows;
  l.doors = l.estDoors;
  // One door for every two stalls, rounded up: three stalls give 2.
  l.gdoor = garage == "None" || (garage == "Detached" && !paintDetached) ? 0 : ROUNDUP(stalls / 2);
  l.gutter = ROUND(eave + 4 * l.wallHeight);
  l.caulk = ROUND(l.estWindows * 16 + l.estDoors * 20);

  l.stories = storiesLabel(field(listing, "stories"));
  l.substrate = substrateFromText(field(listing, "siding"));
  const Json& year = field(listing, "year");
  l.year = blank(year) ? Json("") : year;
  return l;
}

Json lookupJson(const Lookup& l) {
  JsonBuilder b;
  writeLookup(b, l);
  return b.take();
}

Json lookup(const Json& job, const Json& settings) {
  return lookupJson(lookup(job, ExteriorSettings(settings)));
}

}  // namespace qv::Engine
