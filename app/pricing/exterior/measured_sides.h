#pragma once

#include <vector>

#include "foundation/json.h"
#include "pricing/exterior/exterior_settings.h"

// The house's walls as the contractor measured them, side by side.
namespace qv::Engine {

struct Side {
  Json name;
  double gross = 0;  // wall rectangle plus the gable triangle
  double open = 0;   // the share of windows and doors taken off
  double net = 0;
};

struct Walls {
  std::vector<Side> sides;
  double measured = 0;  // sum of the net areas
  double windows = 0;
  double doors = 0;
};

Walls measureSides(const Json& sides, const ExteriorSettings& s);

}  // namespace qv::Engine
