#pragma once

#include <string>
#include <string_view>

namespace qv::host {

// The archive's fingerprint as the envelope carries it: SHA-256 in lower-case hex.
std::string sha256Hex(std::string_view bytes);

}  // namespace qv::host
