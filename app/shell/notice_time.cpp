#include <algorithm>
#include <cmath>
#include <string_view>

#include "foundation/utf8.h"
#include "shell/shell.h"

namespace qv::Shell {

// Long enough to read at about 55 ms a character, never a flash and never
// lingering: a time the caller gives wins.
double noticeMs(std::string_view message, const Json& ms) {
  if (ms.is_number() && std::isfinite(ms.get<double>())) return std::max(0.0, ms.get<double>());
  double units = 0;
  for (size_t i = 0; i < message.size();) units += nextCodePoint(message, i) > 0xFFFF ? 2 : 1;
  return std::clamp(units * 55, 3000.0, 12000.0);
}

}  // namespace qv::Shell
