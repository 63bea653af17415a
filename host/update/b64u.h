#pragma once

#include <string>
#include <string_view>

namespace qv::host {

// Decodes base64url text. Trailing "=" characters are dropped first, so padded
// and unpadded texts decode alike. Throws on any other character or on a
// length no encoder produces.
std::string b64u(std::string_view text);

}  // namespace qv::host
