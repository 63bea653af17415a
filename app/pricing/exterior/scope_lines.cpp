/*
 * Prices each rate-book row from its quantity, the job's condition factors and the crew rate, and
 * adds every line into one set of totals. Quantities pair with rows by position, and a row past
 * the end of qty gets 0.
 */
#include "pricing/exterior/scope_lines.h"

namespace qv::Engine {

ScopeLines priceLines(const std::vector<RateRow>& book, const std::vector<double>& qty, const Conditions& c,
                      double crewRate, bool laborOnly) {
  ScopeLines out;
  out.lines.reserve(book.size());
  for (size_t i = 0; i < book.size(); ++i) {
    const RateRow& r = book[i];
    Line l;
    l.row = &r;
    l.qty = i < qty.size() ? qty[i] : 0;
    // Each row's flags decide which condition factors scale its labor; the season factor applies
    // to every row.
    l.mult = (r.height ? c.stories.lab : 1) * (r.prep ? c.prep.lab : 1) * (r.access ? c.access.lab : 1) *
             (r.substrate ? c.substrate.lab : 1) * (r.coating ? c.coats.lab * c.color.lab : 1) * c.season.lab;
    l.hrs = l.qty * r.hrs * l.mult;
    l.crew = l.hrs * crewRate;
    if (!laborOnly && r.coating) {
      l.coat = l.qty * r.mat * (r.substrate ? c.substrate.mat : 1) * c.coats.mat * c.color.mat;
    }
    if (!laborOnly && !r.coating) l.other = l.qty * r.mat;
    // The per-job equipment charge counts once, and only when the line has any quantity.
    l.equip = l.qty * r.eqUnit + (l.qty > 0 ? r.eqJob : 0);

    out.tot.hrs += l.hrs;
    out.tot.crew += l.crew;
    out.tot.coat += l.coat;
    out.tot.other += l.other;
    out.tot.equip += l.equip;
    out.lines.push_back(l);
  }
  return out;
}

}  // namespace qv::Engine
