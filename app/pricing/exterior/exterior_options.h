/*
 * Declares the inputs and the per-tier result of option pricing, along with a template that writes
 * one option as a record. priceOptions fills ExteriorOption from OptionInputs and the exterior
 * settings. writeOption then reads the option and its tier's texts through any writer offering
 * beginObject, key, json, number and endObject.
 */
#pragma once

#include <vector>

#include "foundation/json.h"
#include "pricing/exterior/exterior_settings.h"
#include "pricing/exterior/scope_lines.h"
#include "pricing/price_formation.h"

// One priced option per tier (Good, Better, Best) from the job's line totals.
namespace qv::Engine {

// crewRate prices submittals on a commercial job, and crewDays and wallSf only divide gross profit
// and price into per-day and per-square-foot figures. discount and addon pass straight into the
// price terms.
struct OptionInputs {
  LineTotals tot;
  double crewRate = 0;
  double crewDays = 0;
  double wallSf = 0;
  bool addon = false;
  double discount = 0;
};

// cost sums every part including co, materials is coat + other + equip, and pm, subm, co and ibPct
// stay 0 on a residential job.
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

// An option as a record, through a JsonWriter or a JsonBuilder; the
// commercial figures only for a commercial job.
template <typename W>
void writeOption(W& w, const ExteriorOption& o) {
  w.beginObject(31);
  // o.tier must be set, as priceOptions does; a default-built option has a null tier that this
  // dereferences.
  w.key("name").json(*o.tier->name).key("desc").json(*o.tier->desc).key("warranty").json(*o.tier->warranty);
  w.key("matMult").number(o.tier->matMult);
  w.key("labor").number(o.labor).key("coat").number(o.coat).key("other").number(o.other);
  w.key("equip").number(o.equip).key("contingency").number(o.contingency).key("overhead").number(o.overhead);
  // pm, subm and ibPct appear only for a commercial job, while co is written either way and is 0
  // on a residential one.
  if (o.commercial) w.key("pm").number(o.pm).key("subm").number(o.subm).key("ibPct").number(o.ibPct);
  w.key("co").number(o.co).key("cost").number(o.cost).key("margin").number(o.margin);
  w.key("list").number(o.price.list).key("price").number(o.price.price);
  w.key("sales").number(o.price.sales).key("ib").number(o.price.insurance).key("gp").number(o.price.gp);
  w.key("gm").number(o.price.gm).key("gpPerDay").number(o.gpPerDay);
  w.key("pricePerWallSf").number(o.pricePerWallSf).key("walkAway").number(o.price.walkAway);
  w.key("materials").number(o.materials).key("deposit").number(o.price.deposit);
  w.endObject();
}

}  // namespace qv::Engine
