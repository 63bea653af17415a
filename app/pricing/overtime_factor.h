#pragma once

#include "foundation/json.h"

// What overtime adds to an hour of the contractor's own hourly crew. The
// exterior in-house crew, the room trades and the bathroom all price their
// employees through it; sub crews never are.
namespace qv::Trades {

struct Overtime {
  double factor = 1;  // pay for the week ÷ straight pay for the same hours
  double reg = 0;     // regular hours a week
  double ot = 0;      // overtime hours a week
  double dbl = 0;     // double-time hours a week
};

// `rule` is an overtime rule record (mode, daily, weekly, dbl, mult) taken as
// it stands: a blank limit means no such limit. `hoursPerDay` and
// `daysPerWeek` are read as numbers; days default to 5.
Overtime overtimeFactor(const Json& rule, const Json& hoursPerDay, const Json& daysPerWeek);
Json overtimeJson(const Overtime& o);
Json overtimeFactorOf(const Json& rule, const Json& hoursPerDay, const Json& daysPerWeek);

}  // namespace qv::Trades
