#pragma once

#include <filesystem>
#include <string_view>

#include "api/exchange.h"

namespace qv::service {

// GET /desktop/<name>: a file that quorvane-publish wrote into the updates
// folder (update.json and the archives it names). Only a plain name of a
// regular file directly in the folder is served: no "..", no folder, no
// hidden file, no link leading elsewhere; anything else is 404.
Answer updateFile(const std::filesystem::path& folder, std::string_view name);

}  // namespace qv::service
