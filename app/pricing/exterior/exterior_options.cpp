/*
 * Builds one priced option per tier from the job's line totals. For each tier it adds labor,
 * coating scaled by the tier's material multiplier, other costs and equipment into a direct cost.
 * It then adds contingency, overhead and, on a commercial job, project management and submittals.
 * The cost and materials go to formPrice with one shared set of price terms, whose margin is reset
 * for each tier.
 */
#include "pricing/exterior/exterior_options.h"

#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"

namespace qv::Engine {

std::vector<ExteriorOption> priceOptions(const ExteriorSettings& s, const OptionInputs& in) {
  // keep is 0 for an add-on and 1 otherwise, and it scales base equipment and overhead. With
  // baseEquipment 150 and job equipment 40, equip is 40 for an add-on and 190 otherwise.
  const double keep = in.addon ? 0 : 1;
  // Project management, submittals and insurance & bonds are handed in only
  // for a commercial job.
  const Json& commOH = field(s.settings(), "commOH");
  // Only an object under commOH makes the job commercial; anything else prices it with no
  // insurance share.
  const bool commercial = commOH.is_object();

  PriceTerms terms;
  terms.salesShare = s.figures().salesShare;
  terms.insuranceShare = commercial ? N(field(commOH, "ib")) : 0;
  terms.walkAwayMargin = s.figures().walkAwayMargin;
  terms.minPrice = s.figures().minPrice;
  terms.minGrossProfit = s.figures().minGrossProfit;
  terms.roundTo = s.figures().roundTo;
  terms.depositShare = s.figures().depositPct;
  terms.depositCushion = s.figures().depositCushion;
  terms.discount = in.discount;
  terms.addon = in.addon;

  std::vector<ExteriorOption> options;
  options.reserve(s.tiers().size());
  for (const Tier& tier : s.tiers()) {
    ExteriorOption o;
    // The pointer refers into the settings' tier list, so it stays valid only while s lives.
    o.tier = &tier;
    o.labor = in.tot.crew;
    o.coat = in.tot.coat * tier.matMult;
    o.other = in.tot.other;
    o.equip = s.figures().baseEquipment * keep + in.tot.equip;
    const double direct = o.labor + o.coat + o.other + o.equip;
    o.contingency = direct * s.figures().contingency;
    o.overhead = s.figures().overhead * keep;
    o.commercial = commercial;
    if (commercial) {
      o.pm = direct * N(field(commOH, "pm"));
      o.subm = N(field(commOH, "sub")) * in.crewRate;
      o.ibPct = terms.insuranceShare;
      o.co = o.pm + o.subm;
    }
    // co is still 0 here unless the job is commercial.
    o.cost = o.labor + o.coat + o.other + o.equip + o.contingency + o.overhead + o.co;
    o.margin = s.figures().targetMargin + tier.marginAdd;
    o.materials = o.coat + o.other + o.equip;
    // terms is shared across tiers, so the margin must be set before each formPrice call.
    terms.margin = o.margin;
    o.price = formPrice(o.cost, o.materials, terms);
    o.gpPerDay = div(o.price.gp, in.crewDays);
    o.pricePerWallSf = div(o.price.price, in.wallSf);
    options.push_back(o);
  }
  return options;
}

}  // namespace qv::Engine
