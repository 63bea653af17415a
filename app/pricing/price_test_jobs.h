#pragma once

#include "foundation/json.h"

// The day and the house the price tests price: a 2,000 sf two-story exterior
// job with nothing else answered.
namespace qv::Price::testing {

inline const Json kEnv = {{"today", "2026-11-13"}, {"project", nullptr}};

inline Json house(Json extra = Json::object()) {
  Json job = {{"id", "job-1"},
              {"trade", "exterior"},
              {"status", "Estimate"},
              {"listing", {{"living", 2000}, {"stories", 2}}}};
  for (const auto& [k, v] : extra.items()) job[k] = v;
  return job;
}

}  // namespace qv::Price::testing
