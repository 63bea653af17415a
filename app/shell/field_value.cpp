/*
 * Turns what was typed into a field into the value stored. For num, money and pct it strips
 * commas, $, % and whitespace and reads a plain decimal, dividing pct by 100. Any other kind
 * returns the raw text; a number that cannot be read gives "".
 */
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

#include "foundation/json_text.h"
#include "foundation/record_field.h"
#include "shell/shell.h"

namespace qv::Shell {

Json fieldValue(const Json& kindArg, const Json& typed) {
  const std::string& kind = textOf(kindArg);
  const std::string raw = typed.is_number() ? writeJson(typed) : textOf(typed);
  if (kind != "num" && kind != "money" && kind != "pct") return raw;
  std::string t;
  for (char c : raw) {
    if (c != ',' && c != '$' && c != '%' && !std::isspace(static_cast<unsigned char>(c))) t += c;
  }
  if (t.empty()) return "";
  char* end = nullptr;
  const double x = std::strtod(t.c_str(), &end);
  // strtod also reads "inf", "nan" and hex; a field takes plain decimals only.
  if (*end || !std::isfinite(x) || t.find_first_of("xXnN") != std::string::npos) return "";
  // "12.5 %" is stripped to "12.5" and stored as 0.125; "$1,200" for money gives 1200.
  return kind == "pct" ? x / 100 : x;
}

}  // namespace qv::Shell
