#pragma once

#include <cstddef>

#include "foundation/json.h"

// Reading a model's blocks without trusting their shape: a model can come
// back from a customer link or an older version.
namespace qv::Docs {

inline const Json& listOf(const Json& v) {
  static const Json empty = Json::array();
  return v.is_array() ? v : empty;
}

// Element i of a list, or null.
inline const Json& itemAt(const Json& v, size_t i) {
  static const Json none;
  return v.is_array() && i < v.size() ? v[i] : none;
}

}  // namespace qv::Docs
