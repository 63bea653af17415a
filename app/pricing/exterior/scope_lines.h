#pragma once

#include <vector>

#include "pricing/exterior/exterior_settings.h"

// Each scope quantity turned into labor-hours and dollars with the rate
// book and the job's condition factors.
namespace qv::Engine {

struct Conditions {
  Factor stories, prep, access, substrate, coats, color, season;
};

struct Line {
  const RateRow* row = nullptr;
  double qty = 0;
  double mult = 0;   // labor multiplier from the condition factors
  double hrs = 0;    // labor-hours
  double crew = 0;   // labor $
  double coat = 0;   // coating material $, before the tier's multiplier
  double other = 0;  // other material $
  double equip = 0;  // equipment $
};

struct LineTotals {
  double hrs = 0, crew = 0, coat = 0, other = 0, equip = 0;
};

struct ScopeLines {
  std::vector<Line> lines;
  LineTotals tot;
};

// `qty` holds one quantity per rate-book row. A labor-only job carries no
// material, but its equipment stays.
ScopeLines priceLines(const std::vector<RateRow>& book, const std::vector<double>& qty, const Conditions& c,
                      double crewRate, bool laborOnly);

}  // namespace qv::Engine
