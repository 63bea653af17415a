#pragma once

#include <string_view>

namespace qv::host {

// Whether an archive entry name stays inside the folder it is unpacked into:
// relative, without drive letters, and without empty, "." or ".." pieces.
// Backslashes count as slashes; one trailing slash marks a folder.
bool safePath(std::string_view name);

}  // namespace qv::host
