#pragma once

#include <cstddef>
#include <string>

#include "foundation/json.h"

namespace qv::Docs {

// The first block of `kind` under the heading `heading`, before the next
// heading; null when there is none.
inline const Json* blockAfter(const Json& model, const std::string& heading, const std::string& kind) {
  const Json& blocks = model["blocks"];
  for (size_t i = 0; i < blocks.size(); ++i) {
    if (blocks[i]["t"] != "h" || blocks[i]["text"] != heading) continue;
    for (size_t j = i + 1; j < blocks.size() && blocks[j]["t"] != "h"; ++j) {
      if (blocks[j]["t"] == kind) return &blocks[j];
    }
  }
  return nullptr;
}

}  // namespace qv::Docs
