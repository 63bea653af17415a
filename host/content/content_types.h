#pragma once

#include <string_view>

namespace qv::host {

// The Content-Type of a content file, by its extension (any letter case).
std::string_view contentType(std::string_view path);

}  // namespace qv::host
