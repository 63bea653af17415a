#pragma once

#include <cstddef>
#include <span>
#include <string>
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

// The value under `key`, or nothing when the record is not an object or has
// no such key: for the few rules where a missing field means something other
// than a null one.
const Json* findField(const Json& record, std::string_view key) noexcept;
Json* findField(Json& record, std::string_view key) noexcept;

// The fields of an object in their order, or none for anything else. Start-up
// completion walks every field of thousands of saved records, so they are
// walked in place rather than through the library's iterators.
using Field = Json::object_t::value_type;
std::span<const Field> fieldsOf(const Json& record) noexcept;
std::span<Field> fieldsOf(Json& record) noexcept;

// Sets `key` of an object (or of null, which becomes one) to `value`,
// adding it after the existing keys when missing, as `record[key] = value`
// does but without building a key text to search with; the estimates set a
// few hundred derived fields a keystroke.
void setField(Json& record, std::string_view key, Json value);

// The text of a value, or empty text when it is not text.
const std::string& textOf(const Json& v) noexcept;

// The text under `key`, or empty text when it is missing or not text.
const std::string& fieldText(const Json& record, std::string_view key) noexcept;

// The list, or an empty list when the value is not one.
const Json& listOf(const Json& v) noexcept;

// Item `i` of a list, or null past its end or when the value is no list.
const Json& itemAt(const Json& list, size_t i) noexcept;

// The number, or `fallback` when the value is not a finite number; unlike
// `N`, text is not read as a number.
double numberOr(const Json& v, double fallback) noexcept;

// A value as a browser prints it into text: text as it is, numbers as
// String(x) writes them, true and false; null, lists and objects print as
// nothing.
std::string printedText(const Json& v);

// Whether a browser would take the value as true: false, 0, NaN, empty text
// and null are false; every object and list is true.
bool truthy(const Json& v) noexcept;

}  // namespace qv
