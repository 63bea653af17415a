#pragma once

#include <string>

#include "foundation/json.h"

// The pieces the proposal is assembled from, each a function of the job,
// its estimate and the settings.
namespace qv::Docs {

// What the proposal needs to know about the money side of the job.
struct Money {
  Json options;  // the options shown: three, or one named "Price"
  bool single = false;
  bool taxOn = false;
  bool taxOnMaterials = false;
  std::string taxLabel;
  double taxRate = 0;
  const Json* settings = nullptr;
  std::string trade;
};

Money moneyOf(const Json& job, const Json& est, const Json& settings);

// The options table's blocks: heading, table and, with tax, its note.
void appendOptions(Json& blocks, const Money& m);
// "Acceptance": the option boxes or the one-price line, then the signatures.
void appendAcceptance(Json& blocks, const Money& m, const std::string& preparer);
// "Scope of work included": every line with a quantity.
Json scopeItems(const Json& lines);
// A quantity and its unit as the scope list prints it ("1 roll", "2.5 rolls").
std::string quantityText(double qty, const std::string& unit);
// The exterior terms: "{validUntil}" filled and, with milestone billing, the
// deposit wording turned into the first payment's.
Json exteriorTerms(const Json& terms, const std::string& validUntil, bool milestones);

// The date `days` days after a YYYY-MM-DD date; the date itself when it
// can't be read.
std::string plusDays(const std::string& ymd, int days);

}  // namespace qv::Docs
