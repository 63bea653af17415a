#pragma once

#include <string>

namespace qv {

// A number written the way a browser's String(x) writes it: the shortest
// text that reads back to the same double, no trailing ".0", exponent form
// from 1e21 up and below 1e-6. Both builds share this so that JSON, notes
// and messages come out byte for byte the same.
std::string numberText(double x);

// The same, appended to an existing buffer (the JSON writer's hot path).
void appendNumberText(std::string& out, double x);

// x >= 0 with exactly `decimals` digits after the point (none and no point
// for 0), rounded half to even from its exact binary value: what printf's
// "%.*f" writes, without the C library, whose WebAssembly build formats
// through a software 128-bit long double.
void appendFixed(std::string& out, double x, int decimals);

}  // namespace qv
