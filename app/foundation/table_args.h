#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/json.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"

// How the function table reads an argument for a parameter of each type.
// Arguments come from a browser and may be anything, so each type has one
// forgiving reading, the one the rules already use for a record's fields; a
// function is then registered as it is written, not behind a converting twin.
namespace qv {

// A whole number from any value: number-or-zero, then its whole part. One too
// large for an int reads as 0, as any other unusable number does, instead of
// whatever the machine's conversion would make of it.
inline int wholeArg(const Json& v) noexcept {
  const double x = N(v);
  return x > -2147483649.0 && x < 2147483648.0 ? static_cast<int>(x) : 0;
}

template <typename T, typename... Of>
inline constexpr bool kOneOf = (std::is_same_v<T, Of> || ...);

// A table function's parameters are read, never written back.
template <typename P>
constexpr bool tableParameter() {
  const bool readOnly = !std::is_reference_v<P> || std::is_const_v<std::remove_reference_t<P>>;
  return readOnly && kOneOf<std::remove_cvref_t<P>, Json, double, bool, int, std::string, std::string_view>;
}

// Json: the value as it came (null when missing). double: number-or-zero
// (`N`). bool: as a browser takes it (`truthy`). int: `wholeArg`. Text: the
// text, else empty text (`textOf`).
template <typename P>
decltype(auto) tableArg(const Json& v) {
  using T = std::remove_cvref_t<P>;
  if constexpr (std::is_same_v<T, Json>) {
    return (v);
  } else if constexpr (std::is_same_v<T, double>) {
    return N(v);
  } else if constexpr (std::is_same_v<T, bool>) {
    return truthy(v);
  } else if constexpr (std::is_same_v<T, int>) {
    return wholeArg(v);
  } else {
    return textOf(v);
  }
}

}  // namespace qv
