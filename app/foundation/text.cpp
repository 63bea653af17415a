/*
 * Lower-cases a whole text byte by byte through the single-character rule.
 */
#include "foundation/text.h"

namespace qv {

std::string asciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = asciiLower(c);
  return out;
}

}  // namespace qv
