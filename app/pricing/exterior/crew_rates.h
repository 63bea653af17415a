#pragma once

#include <optional>
#include <string_view>

#include "foundation/json.h"
#include "pricing/exterior/exterior_settings.h"
#include "pricing/overtime_factor.h"

namespace qv::Engine {

inline constexpr const char* kInHouseCrew = "In-house employees";
inline constexpr const char* kPrimaryCrew = "Primary sub crew";

// The overtime the company's own painters earn on their usual days.
Trades::Overtime inHouseOT(const ExteriorSettings& s);
Json inHouseOT(const Json& settings);

// Crew name → cost per labor-hour: the sub crews as typed, then the in-house
// crew at wage × overtime × (1 + burden) + fringe. The keys, in order, are
// the choices of the crew pick.
Json crewRates(const ExteriorSettings& s, const Trades::Overtime& inHouse);
Json crewRates(const Json& settings);
// One crew's rate as that table holds it, without building the table;
// nothing for a crew the table does not have.
std::optional<double> rateOfCrew(const ExteriorSettings& s, const Trades::Overtime& inHouse,
                                 std::string_view crew);

}  // namespace qv::Engine
