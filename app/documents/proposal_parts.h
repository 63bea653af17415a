#pragma once

#include <string>

#include "foundation/json.h"
#include "records/trades/trade_config.h"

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

// The terms of a room trade: the first payment's term, the trade's terms,
// then how long the proposal holds.
Json roomTerms(const Json& tradeTerms, const std::string& validUntil, bool milestones);

// Interior painting: "Paint schedule" (the paints used) and "Room by room".
void appendPaintSchedule(Json& blocks, const Json& est);
// "{rows label} included": the named rows with their sizes, grouped by
// location where the trade has locations, each with its share of the price
// when the job asks for row prices.
void appendRowsIncluded(Json& blocks, const Trades::TradeConfig& cfg, const Json& job, const Json& est);
// "Specialty work by room", when any named room has specialty items.
void appendSpecialtyByRoom(Json& blocks, const Trades::TradeConfig& cfg, const Json& est);
// A row's name with surrounding blanks removed; empty for an unnamed row.
std::string rowName(const Json& row);
std::string trimmed(const std::string& text);

// The date `days` days after a YYYY-MM-DD date; the date itself when it
// can't be read.
std::string plusDays(const std::string& ymd, int days);

}  // namespace qv::Docs
