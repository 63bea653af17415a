#pragma once

#include <string>
#include <utility>
#include <vector>

#include "foundation/json.h"
#include "pricing/exterior/exterior_options.h"
#include "pricing/exterior/exterior_settings.h"
#include "pricing/overtime_factor.h"

// The checks an exterior estimate carries. They never block a price: they
// tell the contractor what to look at before sending it.
namespace qv::Engine {

struct Check {
  std::string label;
  double value;
  const char* fmt;     // pct, usd, usd2, x, num, year
  const char* status;  // OK, CHECK or INFO
  std::string fix;
};

struct CheckInputs {
  const ExteriorOption* better;  // the checks look at the second option
  bool addon = false;
  bool laborOnly = false;
  double wallSf = 0;
  bool measuredOnSite = false;  // an override or a measured side
  // When the wall area is the sum of the measured sides: how many sides have
  // a wall, how many the house's outline has, and what the listing expects.
  bool fromSides = false;
  double measured = 0;
  double sidesMeasured = 0;
  double outlineSides = 0;
  double listingWallSf = 0;
  double living = 0;
  double yearN = 0;
  double rrpQty = 0;
  Trades::Overtime crewOT;  // the picked crew's overtime
};

std::vector<Check> exteriorChecks(const ExteriorSettings& s, const CheckInputs& in);

// A check as a record, through a JsonWriter or a JsonBuilder; a built
// record takes the check's texts over.
template <typename W>
void writeCheck(W& w, Check&& c) {
  w.beginObject(5);
  w.key("label").text(std::move(c.label)).key("value").number(c.value).key("fmt").text(c.fmt);
  w.key("status").text(c.status).key("fix").text(std::move(c.fix));
  w.endObject();
}

}  // namespace qv::Engine
