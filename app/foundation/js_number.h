#pragma once

#include <string_view>

namespace qv {

// Text read as a number the way JavaScript's Number(text) reads it: blank
// text is 0, hexadecimal, octal and binary prefixes count, "Infinity" is
// infinite, and anything else that is not a decimal literal is NaN.
double jsStringToNumber(std::string_view text);

}  // namespace qv
