#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv {

// Standard base64 with padding, as btoa writes it.
std::string base64Encode(std::string_view bytes);

// Whether text is base64 as btoa writes it: the standard alphabet, padded
// with at most two "=" to a whole number of four-character groups.
bool isBase64(std::string_view text);

// Reads base64 (standard or URL alphabet, padding optional, white space
// ignored); nothing when the text holds anything else.
std::optional<std::string> base64Decode(std::string_view text);

}  // namespace qv
