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

}  // namespace qv::Shell
