/*
 * Works out the quantity of every rate-book row for a job. quantity picks, by row key, among the
 * typed answer, measured window and door counts, and the listing estimate. Some rows use the
 * chosen wall area instead. scopeQuantities runs quantity over the book in order, then lets each
 * non-blank override replace the quantity of every row with its key.
 */
#include "pricing/exterior/scope_quantities.h"

#include <string_view>

#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"

namespace qv::Engine {
namespace {

// Lead paint was banned for homes in 1978.
constexpr double kLeadPaintBan = 1978;

double quantity(std::string_view key, const Json& answers, const Lookup& l, const Walls& w, double wallSf,
                double yearN) {
  const Json& a = field(answers, key);
  const auto answerOr = [&](double estimate) { return blank(a) ? estimate : N(a); };
  if (key == "walls") return wallSf;
  if (key == "soffit") return answerOr(l.soffit);
  if (key == "fascia") return answerOr(l.fascia);
  if (key == "trim") return answerOr(l.trim);
  if (key == "gdoor") return answerOr(l.gdoor);
  if (key == "gutter") return answerOr(l.gutter);
  if (key == "caulk") return answerOr(l.caulk);
  // Measured counts replace the listing estimate only when the sides recorded some; a typed answer
  // still comes first.
  if (key == "wtrim") return answerOr(w.windows > 0 ? w.windows : l.wtrim);
  if (key == "doors") return answerOr(w.doors > 0 ? w.doors : l.doors);
  if (key == "wash") return a == "N" ? 0 : wallSf;
  // These answers are a share of the wall area: 0.2 on 2,790 sf gives 558.
  if (key == "lscr" || key == "hscr" || key == "sprime") return ROUND(wallSf * N(a));
  if (key == "fprime") return a == "Y" ? wallSf : 0;
  if (key == "rrp") {
    const bool oldHome = yearN > 0 && yearN < kLeadPaintBan;
    // A typed Y always adds the line. A blank answer adds it only for a year built before 1978, so
    // 1965 gives 1 and an unknown year gives 0. Any other typed answer gives 0.
    return a == "Y" || (blank(a) && oldHome) ? 1 : 0;
  }
  // Everything else (shutters, foundation, deck, fence, carpentry, lift,
  // travel, the custom lines) is only what was typed.
  return N(a);
}

}  // namespace

std::vector<double> scopeQuantities(const Json& job, const ExteriorSettings& s, const Lookup& l,
                                    const Walls& w, double wallSf, double yearN) {
  const Json& answers = field(job, "answers");
  const auto& book = s.rateBook();
  std::vector<double> q;
  q.reserve(book.size());
  for (const RateRow& row : book) q.push_back(quantity(row.key, answers, l, w, wallSf, yearN));

  const Json& overrides = field(job, "overrides");
  if (overrides.is_object()) {
    for (const auto& [key, v] : overrides.items()) {
      if (blank(v)) continue;
      for (size_t i = 0; i < book.size(); ++i) {
        // Not stopping at the first match means every row carrying this key takes the override.
        if (book[i].key == key) q[i] = N(v);
      }
    }
  }
  return q;
}

}  // namespace qv::Engine
