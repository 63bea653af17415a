#pragma once

#include <string>
#include <string_view>

namespace qv::host {

// Decodes base64url text. Trailing "=" characters are dropped first, so padded
// and unpadded texts decode alike. Throws on any other character or on a
// length no encoder produces.
std::string b64u(std::string_view text);

// Encodes bytes as base64url without "=" padding: the update manifest, its
// signature and the signing key's coordinates travel so.
std::string base64url(std::string_view bytes);

}  // namespace qv::host
