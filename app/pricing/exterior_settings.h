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

struct RateRow {
  std::string key;
  const Json* name;
  const Json* unit;
  double hrs, mat, eqUnit, eqJob;
  bool height, prep, access, substrate, coating;  // the five flag letters H P A S C
};

struct Tier {
  const Json* name;
  const Json* desc;
  const Json* warranty;
  double matMult, marginAdd;
};

class ExteriorSettings {
 public:
  explicit ExteriorSettings(const Json& settings);

  // A group's value, falling back to the shipped default when blank.
  const Json& value(std::string_view group, std::string_view key) const;
  double num(std::string_view group, std::string_view key) const;
  // A factor by the exact name of its row; a name not in the table is 1, 1.
  Factor factor(std::string_view table, const Json& name) const;
  // The overtime rule: the saved limits over the shipped ones.
  const Json& overtimeRule() const { return otRule_; }
  // Crew name → crew cost per labor-hour, saved rates over the shipped ones.
  Json subCrewRates() const;

  const std::vector<RateRow>& rateBook() const { return rateBook_; }
  const std::vector<Tier>& tiers() const { return tiers_; }
  const Json& settings() const { return settings_; }

 private:
  const Json& settings_;
  Json otRule_;
  std::vector<RateRow> rateBook_;
  std::vector<Tier> tiers_;
};

}  // namespace qv::Engine
