#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "foundation/record_field.h"
#include "shell/shell.h"

namespace qv::Shell {

// The target margin is typed as a percentage; outside 0 to 90 % it is
// ignored. The walk-away margin sits 7 points lower, never below 0, rounded
// to a tenth of a point.
Json applyTargetMargin(const Json& settings, const Json& percent) {
  Json s = settings.is_object() ? settings : Json::object();
  double pct;
  if (percent.is_number()) {
    pct = percent.get<double>();
  } else {
    std::string t;
    for (char c : textOf(percent)) {
      if (c != '%' && c != ',' && c != '$' && c != ' ') t += c;
    }
    char* end = nullptr;
    pct = t.empty() ? NAN : std::strtod(t.c_str(), &end);
    if (end && *end) pct = NAN;
  }
  if (!std::isfinite(pct) || pct < 0 || pct > 90) return s;
  const double margin = pct / 100;
  const double walk = std::max(0.0, std::round((pct - 7) * 10) / 1000);
  if (!field(s, "profit").is_object()) s["profit"] = Json::object();
  s["profit"]["targetMargin"] = margin;
  s["profit"]["walkAwayMargin"] = walk;
  if (Json* trades = findField(s, "trades"); trades && trades->is_object()) {
    for (auto& [key, t] : fieldsOf(*trades)) {
      if (!t.is_object()) continue;
      t["margin"] = margin;
      t["walk"] = walk;
    }
  }
  // The bathroom keeps its settings in a group of its own and prices its own
  // work at m_self; its subcontract and allowance margins stay as they are.
  if (!field(s, "bath").is_object()) s["bath"] = Json::object();
  s["bath"]["m_self"] = margin;
  s["bath"]["walk"] = walk;
  return s;
}

}  // namespace qv::Shell
