#pragma once

#include "foundation/json.h"

namespace qv {

// Empties a record bottom-up and leaves null. The JSON library's own
// destructor guards against deep nesting by moving every value onto a
// heap stack first, which costs more than building the record did; the
// answers and arguments of the function table, dropped on every keystroke,
// go through here instead. Nesting deeper than any record of ours is left
// to the library's destructor, so hostile input still cannot exhaust the
// call stack.
void releaseJson(Json& value) noexcept;

}  // namespace qv
