#pragma once

#include <cstddef>
#include <string_view>

#include "foundation/json.h"

namespace qv {

// The value under `key`, or null when the record is not an object or has no
// such key. Saved records of any age (or plain junk) can then be read without
// checking every step, and reading never throws.
const Json& field(const Json& record, std::string_view key) noexcept;

// The same, looked for first at position `hint` and leaving there the
// position it was found at: records of one kind read one after another
// (rooms, lines) mostly hold their keys in one order.
const Json& field(const Json& record, std::string_view key, size_t& hint) noexcept;

// Sets `key` of an object (or of null, which becomes one) to `value`,
// adding it after the existing keys when missing, as `record[key] = value`
// does but without building a key text to search with; the estimates set a
// few hundred derived fields a keystroke.
void setField(Json& record, std::string_view key, Json value);

// The text of a value, or empty text when it is not text.
const std::string& textOf(const Json& v) noexcept;

// The text under `key`, or empty text when it is missing or not text.
const std::string& fieldText(const Json& record, std::string_view key) noexcept;

// Whether a browser would take the value as true: false, 0, NaN, empty text
// and null are false; every object and list is true.
bool truthy(const Json& v) noexcept;

}  // namespace qv
