#pragma once

#include <nlohmann/json.hpp>

namespace qv {

// Records keep the key order they were written in, as a browser's objects do.
using Json = nlohmann::ordered_json;

}  // namespace qv
