#include "pricing/price_formation.h"

#include <algorithm>
#include <cmath>

#include "foundation/spreadsheet.h"

namespace qv {

namespace {

// cost ÷ rest, the price of which `rest` is left once the shares are paid.
// When the shares take the whole price or more no price earns them, and
// that floor drops out rather than turning infinite or negative.
std::optional<double> priceLeaving(double cost, double rest) {
  if (!(rest > 0)) return std::nullopt;
  return cost / rest;
}

}  // namespace

PriceResult formPrice(double cost, double materials, const PriceTerms& t) {
  const double rnd = t.roundTo > 0 ? t.roundTo : 1;
  const double keep = t.addon ? 0 : 1;
  const double s = t.salesShare, ib = t.insuranceShare;
  const double minPrice = t.minPrice * keep;

  PriceResult r;
  double top = minPrice;
  r.p3 = minPrice;
  const auto p1 = t.targetPrice ? t.targetPrice : priceLeaving(cost, 1 - s - ib - t.margin);
  if (p1) top = std::max(top, r.p1 = *p1);
  if (const auto p2 = priceLeaving(cost + t.minGrossProfit * keep, 1 - s - ib))
    top = std::max(top, r.p2 = *p2);

  r.list = Engine::ROUNDUP(top / rnd) * rnd;
  r.price = Engine::ROUND(r.list * (1 - t.discount) / rnd) * rnd;
  r.sales = r.price * s;
  r.insurance = r.price * ib;
  r.gp = r.price - cost - r.sales - r.insurance;
  r.gm = div(r.gp, r.price);
  r.walkAway = minPrice;
  if (const auto w = priceLeaving(cost, 1 - s - ib - t.walkAwayMargin)) {
    r.walkAway = std::max(minPrice, Engine::ROUNDUP(*w / rnd) * rnd);
  }
  r.deposit = std::min(
      r.price,
      Engine::ROUNDUP(std::max(r.price * t.depositShare, materials * (1 + t.depositCushion)) / rnd) * rnd);
  for (const double v : {cost, materials, r.p1, r.p2, r.list, r.price, r.gp, r.gm, r.walkAway, r.deposit}) {
    if (!std::isfinite(v)) return PriceResult{.priced = false};
  }
  return r;
}

}  // namespace qv
