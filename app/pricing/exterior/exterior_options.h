#pragma once

#include <vector>

#include "foundation/json.h"
#include "pricing/exterior/exterior_settings.h"
#include "pricing/exterior/scope_lines.h"
#include "pricing/price_formation.h"

// One priced option per tier (Good, Better, Best) from the job's line totals.
namespace qv::Engine {

struct OptionInputs {
  LineTotals tot;
  double crewRate = 0;
  double crewDays = 0;
  double wallSf = 0;
  bool addon = false;
  double discount = 0;
};

struct ExteriorOption {
  const Tier* tier = nullptr;
  double labor = 0, coat = 0, other = 0, equip = 0, contingency = 0, overhead = 0;
  bool commercial = false;
  double pm = 0, subm = 0, co = 0, ibPct = 0;
  double cost = 0, margin = 0, materials = 0;
  PriceResult price;
  double gpPerDay = 0, pricePerWallSf = 0;
};

std::vector<ExteriorOption> priceOptions(const ExteriorSettings& s, const OptionInputs& in);
Json optionJson(const ExteriorOption& o);

}  // namespace qv::Engine
