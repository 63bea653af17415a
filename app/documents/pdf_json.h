#pragma once

#include <string>

#include "foundation/json.h"
#include "foundation/record_field.h"

namespace qv::pdf {

// Reading a document model without trusting its shape: a member of anything
// that is not an object is null, a list that is not an array is empty.
const Json& member(const Json& object, const char* key);
const Json& list(const Json& value);
// The i-th element of a list; null past its end or when it is no list.
const Json& item(const Json& value, size_t i);
// Text as a browser would print the value; null and containers print empty.
std::string text(const Json& value);
double number(const Json& value, double fallback);

}  // namespace qv::pdf
