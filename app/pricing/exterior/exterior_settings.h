#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/json.h"

// The settings record as the exterior engine reads it. Saved settings may be
// from an older version, partly typed, or missing whole groups: every value
// that is missing or left empty reads as its shipped default, so the engine
// never has to check and never throws.
namespace qv::Engine {

struct Factor {
  double lab = 1;
  double mat = 1;
};

// What a row's missing name or description reads as.
inline const Json kNoText = "";

struct RateRow {
  std::string key;
  const Json* name = &kNoText;
  const Json* unit = &kNoText;
  double hrs = 0, mat = 0, eqUnit = 0, eqJob = 0;
  bool height = false, prep = false, access = false, substrate = false, coating = false;  // flags H P A S C
};

struct Tier {
  const Json* name = &kNoText;
  const Json* desc = &kNoText;
  const Json* warranty = &kNoText;
  double matMult = 1, marginAdd = 0;
};

// Every plain figure the engine reads, each read once per estimate: the
// saved value, or the shipped one where the saved value is blank (or, for a
// divisor or a share, where it cannot divide).
struct ExteriorFigures {
  double crewSize = 0, hoursPerDay = 0;  // divisors
  double employeeWage = 0, payrollBurden = 0, employeeFringe = 0;
  double baseEquipment = 0, contingency = 0, overhead = 0, salesShare = 0;
  double targetMargin = 0, walkAwayMargin = 0, minPrice = 0, minGrossProfit = 0, roundTo = 0;
  double gpPerCrewDay = 0;
  double depositPct = 0, depositCushion = 0, windowSf = 0, doorSf = 0, openingDeduction = 0;
  double weatherBuffer = 0;
  double lowPerSf = 0, highPerSf = 0, wallSfFloor = 0;
};

class ExteriorSettings {
 public:
  explicit ExteriorSettings(const Json& settings);
  // It points into itself and into the settings record: not to be copied.
  ExteriorSettings(const ExteriorSettings&) = delete;
  ExteriorSettings& operator=(const ExteriorSettings&) = delete;

  // A group's value, falling back to the shipped default when blank.
  const Json& value(std::string_view group, std::string_view key) const noexcept;
  // A value the engine divides by: one that cannot divide reads as the
  // shipped default.
  double divisor(std::string_view group, std::string_view key) const noexcept;
  // A factor by the exact name of its row; a name not in the table is 1, 1.
  Factor factor(std::string_view table, const Json& name) const noexcept;
  // The overtime rule: the saved limits over the shipped ones.
  const Json& overtimeRule() const { return otRule_; }
  // Crew name → crew cost per labor-hour, saved rates over the shipped ones.
  Json subCrewRates() const;

  const ExteriorFigures& figures() const { return figures_; }
  const std::vector<RateRow>& rateBook() const { return *rateBook_; }
  const std::vector<Tier>& tiers() const { return *tiers_; }
  const Json& settings() const { return settings_; }

 private:
  const Json& settings_;
  const Json& factors_;
  ExteriorFigures figures_;
  Json otRule_;
  // The settings' own lists, when they have them; else the pointers below
  // name the shipped lists, read once. Declared first: the pointers are
  // initialised from them.
  std::vector<RateRow> ownBook_;
  std::vector<Tier> ownTiers_;
  const std::vector<RateRow>* rateBook_;
  const std::vector<Tier>* tiers_;
};

}  // namespace qv::Engine
