#pragma once

#include <string_view>

#include "foundation/json.h"

namespace qv {

// The value under `key`, or null when the record is not an object or has no
// such key. Saved records of any age (or plain junk) can then be read without
// checking every step, and reading never throws.
const Json& field(const Json& record, std::string_view key) noexcept;

// The text of a value, or empty text when it is not text.
const std::string& textOf(const Json& v) noexcept;

}  // namespace qv
