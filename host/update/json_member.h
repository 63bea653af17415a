#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

namespace qv::host {

// The member of `object` whose key equals `key` regardless of letter case (the
// last one when several do); null when there is none.
const nlohmann::json* jsonMember(const nlohmann::json& object, std::string_view key);

}  // namespace qv::host
