#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv::host {

// The path of a request target: the part before "?", percent-decoded.
// Nothing when an escape is malformed.
std::optional<std::string> decodeTargetPath(std::string_view target);

// Whether a decoded request path names something inside the content tree and
// nothing else: it starts with "/"; no piece is empty (only the last may be,
// for a folder) or ends with "." or " " (so no "." or ".."); there is no
// backslash, colon or control character; and no piece is a name that Windows
// reads as a device ("con", "nul.txt", "com1", ...). Installed content is a folder on disk, so a path
// that passes here must not be able to reach outside it on either system.
bool isSafeContentPath(std::string_view path);

}  // namespace qv::host
