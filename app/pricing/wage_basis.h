#pragma once

#include <optional>

#include "foundation/json.h"

// What a job is priced with: the open shop prices with the Settings record;
// another basis hands in settings of its own, may name the exterior crew,
// and is shown on the Price step with its checks.
namespace qv::Price {

struct WageBasis {
  std::optional<Json> settings;  // settings of its own, when the basis changes the rates
  std::optional<Json> crew;      // the exterior crew answer it prices with
  std::optional<Json> shown;     // the basis result the Price step shows
  Json checks = Json::array();   // its checks, added to the engine's
};

WageBasis wageBasis(const Json& job, const Json& settings, const Json& env);

}  // namespace qv::Price
