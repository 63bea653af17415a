#pragma once

#include <string>

#include "foundation/json.h"
#include "foundation/record_field.h"

// Small readers the shell's rule files share.
namespace qv::Shell {

// The text of a value: strings as they are, anything else empty.
inline std::string text(const Json& v) {
  return qv::textOf(v);
}
// A field of an object as text; empty for a missing field or a non-object.
inline std::string field(const Json& o, const char* key) {
  return qv::textOf(qv::field(o, key));
}
inline bool truthy(const Json& v) {
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number()) return v.get<double>() != 0;
  if (v.is_string()) return !v.get_ref<const std::string&>().empty();
  return v.is_object() || v.is_array();
}
// A job quoted to a general contractor carries a sub-quote record.
inline bool quotedToGc(const Json& job) {
  return job.is_object() && job.contains("gcq") && job["gcq"].is_object() && !job["gcq"].empty();
}

}  // namespace qv::Shell
