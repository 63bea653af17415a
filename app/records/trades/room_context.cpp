#include "records/trades/room_context.h"

#include <string>

#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "foundation/text.h"
#include "records/trades/catalogue.h"

namespace qv::Trades {

double Ctx::tot(std::string_view key) const {
  double sum = 0;
  if (!rooms.is_array()) return sum;
  size_t hint = 0;
  for (const Json& r : rooms) sum += N(field(r, key, hint));
  return sum;
}

const Json& Ctx::wv(std::string_view key) const {
  return field(answers, key);
}

double Ctx::num(std::string_view key) const {
  return N(field(q, key));
}

bool Ctx::has(std::string_view text) const {
  if (!lines || !lines->is_array()) return false;
  const std::string want = asciiLower(text);
  for (const Json& l : *lines) {
    if (N(field(l, "qty")) > 0 && asciiLower(textOf(field(l, "name"))).find(want) != std::string::npos)
      return true;
  }
  return false;
}

}  // namespace qv::Trades
