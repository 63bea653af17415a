/*
 * Builds one priced option per configured tier from the summed line totals: each tier may scale
 * the product cost and add margin, and all of them share the same price terms apart from margin.
 * tierText keeps wording the contractor typed and regenerates blank or built-in wording through
 * cfg.tierDesc. optionsJson writes the options in tier order.
 */
#include <exception>

#include "foundation/record_builder.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "pricing/rooms/room_engine.h"

// Good, Better and Best from the line totals, through the price formation
// every engine shares.
namespace qv::Trades {
namespace {

// The option description: text the contractor typed is used as is; a
// blank or built-in wording is written from the job.
std::string tierText(const TradeConfig& cfg, const Json& tier, size_t i, const Ctx& ctx) {
  const std::string& saved = textOf(field(tier, "desc"));
  // Wording counts as built-in when it is blank, matches the current tier text at i, or matches
  // that position in any legacy wording set.
  bool builtIn = saved.empty() || (i < cfg.tiers.size() && saved == cfg.tiers[i].desc);
  for (const std::vector<std::string>& wording : cfg.legacyTiers) {
    builtIn = builtIn || (i < wording.size() && saved == wording[i]);
  }
  if (!builtIn || !cfg.tierDesc) return saved;
  try {
    std::string written = cfg.tierDesc(i, ctx);
    // An empty result, or an exception from the writer, keeps the saved text, so one description
    // never stops pricing.
    return written.empty() ? saved : written;
  } catch (const std::exception&) {
    return saved;
  }
}

}  // namespace

std::vector<RoomOption> priceOptions(const TradeConfig& cfg, const TradeSettings& ts, const Ctx& ctx,
                                     const OptionTerms& t) {
  // An add-on job drops the base equipment charge and the fixed overhead.
  const double keep = t.addon ? 0 : 1;
  const bool commercial = t.commOH.is_object();
  PriceTerms terms;
  terms.salesShare = ts.share("sales");
  terms.insuranceShare = commercial ? N(field(t.commOH, "ib")) : 0;
  terms.walkAwayMargin = ts.share("walk");
  terms.minPrice = ts.num("minp");
  terms.minGrossProfit = ts.num("mingp");
  terms.roundTo = ts.num("round");
  terms.depositShare = ts.num("dep");
  terms.depositCushion = ts.num("cush");
  terms.discount = t.discount;
  terms.addon = t.addon;

  std::vector<RoomOption> options;
  options.reserve(cfg.tiers.size());
  // terms is shared across tiers; only margin changes, and it is set just before each formPrice
  // call.
  for (size_t i = 0; i < cfg.tiers.size(); ++i) {
    const Json& tier = ts.tier(i);
    const Json& name = field(tier, "name");
    RoomOption o;
    o.name = blank(name) ? cfg.tiers[i].name : textOf(name);
    o.desc = tierText(cfg, tier, i, ctx);
    const Json& warranty = field(tier, "warranty");
    o.warranty = blank(warranty) ? cfg.tiers[i].warranty : N(warranty);
    const Json& matMult = field(tier, "matMult");
    const Json& marginAdd = field(tier, "marginAdd");
    o.labor = t.tot.labor;
    o.product = t.tot.product * (blank(matMult) ? cfg.tiers[i].matMult : N(matMult));
    o.other = t.tot.other;
    o.equip = t.tot.equip + ts.num("base") * keep;
    o.sub = t.tot.sub;
    const double direct = o.labor + o.product + o.other + o.equip;
    // Contingency applies to direct cost only, never to sub.
    o.contingency = direct * ts.num("cont");
    o.overhead = ts.num("oh") * keep;
    o.commercial = commercial;
    if (commercial) {
      // pm applies to direct cost plus sub; subm is commOH.sub times the crew rate, so 8 at 60
      // gives 480.
      o.pm = (direct + o.sub) * N(field(t.commOH, "pm"));
      o.subm = N(field(t.commOH, "sub")) * t.rate;
      o.ibPct = terms.insuranceShare;
    }
    o.cost = o.labor + o.product + o.other + o.equip + o.sub + o.contingency + o.overhead + o.pm + o.subm;
    // The tier's add-on margin comes on top of the saved margin share.
    o.margin = ts.share("margin") + (blank(marginAdd) ? cfg.tiers[i].marginAdd : N(marginAdd));
    o.materials = o.product + o.other + o.equip;
    terms.margin = o.margin;
    o.price = formPrice(o.cost, o.materials, terms);
    o.gpPerDay = div(o.price.gp, t.crewDays);
    o.perUnit = div(o.price.price, t.unit);
    options.push_back(std::move(o));
  }
  return options;
}

Json optionsJson(const std::vector<RoomOption>& options) {
  Json out = listWithRoom(options.size());
  for (const RoomOption& o : options) {
    RecordBuilder r(32);
    r("name", o.name)("desc", o.desc)("warranty", o.warranty)("labor", o.labor)("product", o.product);
    r("other", o.other)("equip", o.equip)("sub", o.sub)("contingency", o.contingency)("overhead", o.overhead);
    // Only commercial options carry these three keys.
    if (o.commercial) r("pm", o.pm)("subm", o.subm)("ibPct", o.ibPct);
    r("ib", o.price.insurance)("cost", o.cost)("margin", o.margin)("p1", o.price.p1)("p2", o.price.p2);
    r("p3", o.price.p3)("list", o.price.list)("price", o.price.price)("sales", o.price.sales)("gp",
                                                                                              o.price.gp);
    r("gm", o.price.gm)("gpPerDay", o.gpPerDay)("perUnit", o.perUnit)("materials", o.materials);
    r("deposit", o.price.deposit)("walkAway", o.price.walkAway);
    out.push_back(r.take());
  }
  return out;
}

}  // namespace qv::Trades
