/*
 * Builds the exterior painting groups of a new settings record from fixed tables: labor with its
 * overtime rule, cost and profit targets, proposal defaults, condition factors, tiers, a rate book
 * and the starting texts. defaultSettingsGroups builds them once, on its first call, and returns a
 * const reference. defaultSettings copies each top-level group into a new record and then replaces
 * `labor.ot` there.
 */
#include "records/trades/exterior_defaults.h"

#include "foundation/spreadsheet.h"

namespace qv::Engine {
namespace {

// The overtime rule a new company starts with: the home state's, until the
// Regions module's state table keeps it in step with the company's state.
Json alaskaOvertimeRule() {
  // Carries `state` and `note`, which the company-wide rule in defaultSettings lacks;
  // defaultSettings overwrites `labor.ot` with that rule after copying these groups.
  return {
      {"mode", "state"},
      {"daily", 8},
      {"weekly", 40},
      {"dbl", 0},
      {"mult", 1.5},
      {"state", "AK"},
      {"note", "Alaska: overtime after 8 hours a day or 40 a week (employers with 4 or more employees)."}};
}

Json factorTables() {
  // Each option becomes a three-element JSON array: its label and two multipliers. Every table has
  // exactly one option with both multipliers at 1.00.
  return {
      {"stories",
       {{"1 story", 1.00, 1.00},
        {"1.5 story", 1.08, 1.00},
        {"2 story", 1.15, 1.00},
        {"2.5 story", 1.22, 1.00},
        {"3 story", 1.30, 1.00},
        {"3+ story / steep lot", 1.45, 1.00}}},
      {"prep",
       {{"Light", 0.85, 1.00}, {"Normal", 1.00, 1.00}, {"Heavy", 1.25, 1.00}, {"Very heavy", 1.55, 1.00}}},
      {"access",
       {{"Easy", 0.90, 1.00},
        {"Normal", 1.00, 1.00},
        {"Difficult", 1.18, 1.00},
        {"Very difficult", 1.40, 1.00}}},
      {"substrate",
       {{"Wood lap siding", 1.00, 1.00},
        {"Vinyl / metal siding", 0.95, 0.95},
        {"Fiber cement siding", 0.95, 0.95},
        {"T1-11 / plywood panel", 1.10, 1.15},
        {"Cedar shake / shingle", 1.35, 1.30},
        {"Rough-sawn / log", 1.30, 1.35},
        {"Stucco / EIFS", 1.15, 1.25},
        {"CMU / masonry", 1.20, 1.40}}},
      {"coats", {{"1 coat", 0.70, 0.55}, {"2 coats", 1.00, 1.00}, {"3 coats", 1.30, 1.45}}},
      {"color",
       {{"Same / similar color", 1.00, 1.00},
        {"Moderate change", 1.05, 1.05},
        {"Dramatic change", 1.15, 1.15}}},
      {"season",
       {{"Peak (Jun-Aug)", 1.00, 1.00},
        {"Shoulder (May / early Sep)", 1.08, 1.00},
        {"Late season (mid-Sep on)", 1.20, 1.00}}},
  };
}

Json tier(const char* name, const char* desc, double matMult, double marginAdd, int warranty) {
  return {
      {"name", name}, {"desc", desc}, {"matMult", matMult}, {"marginAdd", marginAdd}, {"warranty", warranty}};
}

// The array keeps the order Good, Better, Best, and matMult (0.85, 1.00, 1.30), marginAdd (0,
// 0.03, 0.05) and warranty (2, 3, 5) all rise from one tier to the next.
Json tiers() {
  return Json::array({
      tier("Good", "Quality 100% acrylic exterior paint", 0.85, 0.00, 2),
      tier("Better", "Premium 100% acrylic exterior paint, upgraded primer on bare wood", 1.00, 0.03, 3),
      tier("Best", "Top-tier exterior paint system, full prime on repairs, extended warranty", 1.30, 0.05, 5),
  });
}

// One fixed rate-book line before rateBook turns it into JSON; there only bookHrs is scaled, and
// the other amounts are copied as they are.
struct BookRow {
  const char* key;
  const char* name;
  const char* unit;
  double bookHrs;
  double mat, eqUnit, eqJob;
  // Each string has one Y or N for each of those letters, in that order; every row here has
  // exactly five.
  const char* flags;  // H P A S C: which condition factors touch the line
};

// Keys are unique, and the array order becomes the order of `rateBook`. The three custom rows
// start with every amount at zero.
constexpr BookRow kBook[] = {
    {"walls", "Body walls / siding", "sf", 0.045, 0.55, 0, 0, "YYYYY"},
    {"soffit", "Soffit (eave undersides)", "sf", 0.030, 0.30, 0, 0, "YYYNY"},
    {"fascia", "Fascia", "LF", 0.040, 0.12, 0, 0, "YYYNY"},
    {"trim", "Trim / corner boards / band", "LF", 0.035, 0.10, 0, 0, "YYYNY"},
    {"wtrim", "Window trim", "each", 0.75, 5, 0, 0, "YYYNY"},
    {"shut", "Shutters", "pair", 1.0, 8, 0, 0, "YNYNY"},
    {"doors", "Exterior doors (entry / side)", "each", 2, 25, 0, 0, "NYNNY"},
    {"gdoor", "Garage doors", "each", 3, 35, 0, 0, "NYNNY"},
    {"gutter", "Gutters & downspouts", "LF", 0.030, 0.08, 0, 0, "YNYNY"},
    {"found", "Foundation / CMU / concrete", "sf", 0.030, 0.45, 0, 0, "NYYNY"},
    {"deck", "Deck floor stain", "sf", 0.030, 0.35, 0, 0, "NYNNY"},
    {"rail", "Deck railings & balusters", "LF", 0.15, 0.40, 0, 0, "NYNNY"},
    {"fence", "Fence stain (per side)", "sf", 0.025, 0.30, 0, 0, "NYNNY"},
    {"wash", "Pressure wash", "sf", 0.008, 0.02, 0, 75, "YNYNN"},
    {"lscr", "Light scrape / sand", "sf", 0.015, 0.04, 0, 0, "YNYNN"},
    {"hscr", "Heavy scrape / peeling", "sf", 0.035, 0.08, 0, 0, "YNYNN"},
    {"sprime", "Spot prime", "sf", 0.012, 0.06, 0, 0, "YNYNN"},
    {"fprime", "Full prime coat", "sf", 0.025, 0.22, 0, 0, "YNYYN"},
    {"caulk", "Caulking", "LF", 0.012, 0.035, 0, 0, "YNYNN"},
    {"carp", "Carpentry / wood replacement labor", "hour", 1, 10, 0, 0, "NNNNN"},
    {"carpmat", "Carpentry materials allowance", "$", 0, 1, 0, 0, "NNNNN"},
    {"rrp", "Lead-safe (RRP) setup & containment", "job", 6, 150, 0, 0, "NNNNN"},
    {"lift", "Lift / scaffold rental", "day", 0, 0, 450, 0, "NNNNN"},
    {"travel", "Travel day (outlying areas)", "day", 1.0, 0, 35, 0, "NNNNN"},
    {"cust0", "Custom item 1 (rename)", "each", 0, 0, 0, 0, "NNNNN"},
    {"cust1", "Custom item 2 (rename)", "each", 0, 0, 0, 0, "NNNNN"},
    {"cust2", "Custom item 3 (rename)", "each", 0, 0, 0, 0, "NNNNN"},
};

// `hrs` is the only derived value: each row's bookHrs is multiplied by CAL and then rounded by
// ROUND to four places, so changing CAL shifts every default hour while material and equipment
// amounts stay fixed.
Json rateBook() {
  Json rows = Json::array();
  for (const BookRow& r : kBook) {
    rows.push_back({{"key", r.key},
                    {"name", r.name},
                    {"unit", r.unit},
                    {"hrs", ROUND(r.bookHrs * CAL, 4)},
                    {"mat", r.mat},
                    {"eqUnit", r.eqUnit},
                    {"eqJob", r.eqJob},
                    {"flags", r.flags}});
  }
  return rows;
}

// Starting texts a contractor edits in Settings; a proposal without them
// would print no terms and no "Every project includes" at all. The deposit
// and balance sentences are the ones the proposal rewrites for milestone
// billing.
Json terms() {
  // The `{validUntil}` token is kept as literal text here, as it is in the simple terms of
  // defaultSettings.
  return Json::array({
      "The deposit shown above schedules your project and purchases your materials. Balance due on "
      "completion and final walk-through.",
      "You choose the colors before work starts; a color change after that is priced as a change order.",
      "Exterior paint needs dry weather and the temperatures the paint maker allows; weather moves the "
      "schedule, not the price.",
      "Rot or damage found during preparation is shown to you and priced before it is repaired.",
      "This proposal is valid until {validUntil}.",
  });
}

Json included() {
  return Json::array({
      "Drop cloths and plastic over plants, walkways, decks and fixtures",
      "Masking of windows, doors, lights and hardware",
      "Preparation as described: washing, scraping, sanding and caulking where the scope lists them",
      "Daily clean-up, removal of all paint waste, and a final walk-through with you",
  });
}

// Rates such as depositPct and targetMargin are stored as fractions: 0.30 here is a 30% deposit.
Json build() {
  return {
      {"labor",
       {{"crewRates", {{"Primary sub crew", 40}, {"Backup sub crew", 45}}},
        {"employeeWage", 30},
        {"payrollBurden", 0.18},
        {"hoursPerDay", 10},
        {"crewSize", 2},
        {"ot", alaskaOvertimeRule()}}},
      {"costs", {{"baseEquipment", 650}, {"overhead", 750}, {"contingency", 0.05}, {"salesPct", 0.04}}},
      {"profit",
       {{"targetMargin", 0.35},
        {"walkAwayMargin", 0.28},
        {"minPrice", 3500},
        {"minGrossProfit", 1500},
        {"gpPerCrewDay", 550},
        {"roundTo", 50}}},
      {"proposal",
       {{"depositPct", 0.30},
        {"validDays", 30},
        {"openingDeduction", 0.5},
        {"windowSf", 15},
        {"doorSf", 21},
        {"weatherBuffer", 0.15},
        {"depositCushion", 0.10}}},
      {"market", {{"lowPerSf", 4.20}, {"highPerSf", 7.50}, {"wallSfFloor", 2.50}}},
      {"factors", factorTables()},
      {"tiers", tiers()},
      {"rateBook", rateBook()},
      {"shoppingPrices",
       {{"bodyPaint", 65},
        {"trimPaint", 65},
        {"doorPaint", 70},
        {"masonryPaint", 60},
        {"stain", 55},
        {"primer", 45},
        {"caulk", 8},
        {"wash", 25},
        {"plastic", 25},
        {"tape", 7},
        {"sundries", 150},
        {"lift", 450}}},
      {"terms", terms()},
      {"included", included()},
  };
}

}  // namespace

const Json& defaultSettingsGroups() {
  // C++ runs this initialization once, on the first call, and makes it thread-safe. Callers get a
  // const reference, so they must copy a group before changing it.
  static const Json groups = build();
  return groups;
}

}  // namespace qv::Engine
