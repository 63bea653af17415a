#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "foundation/json.h"

namespace qv {

// Reads JSON text as a browser's JSON.parse would hand it over: a lone
// surrogate escape (which JavaScript strings allow) becomes U+FFFD instead of
// failing the whole read. Returns nothing, with a plain reason, when the text
// is not JSON or nests deeper than any record of ours ever does.
struct JsonRead {
  std::optional<Json> value;
  std::string error;
};
JsonRead readJson(std::string_view text);

// Writes JSON exactly as JSON.stringify does: no spaces, numbers as a
// browser writes them, non-finite numbers as null, invalid UTF-8 as U+FFFD,
// and an object's keys that are array indices ("0", "7") first, ascending,
// as a browser's objects list them.
std::string writeJson(const Json& value);
void appendJson(std::string& out, const Json& value);
// One text as JSON.stringify writes a string.
void appendJsonString(std::string& out, std::string_view s);

}  // namespace qv
