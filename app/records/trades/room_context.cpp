/*
 * Read helpers over the per-room figures and the pricing context. A RoomFigures slot holds a
 * pointer to a saved field or null. The Ctx helpers read answers, the totals record q, and the
 * priced lines once they are set.
 */
#include "records/trades/room_context.h"

#include <string>

#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "foundation/text.h"
#include "records/trades/catalogue.h"

namespace qv::Trades {

const Json& RoomFigures::value(size_t key) const {
  // A missing field returns one shared null Json, so callers always get a valid reference.
  static const Json none;
  return in[key] ? *in[key] : none;
}

double RoomFigures::num(size_t key) const {
  return in[key] ? N(*in[key]) : 0;
}

// False both for a field that is absent and for one that is present but blank.
bool RoomFigures::picked(size_t key) const {
  return in[key] && !blank(*in[key]);
}

const Json& Ctx::wv(std::string_view key) const {
  return field(answers, key);
}

double Ctx::num(std::string_view key) const {
  return N(field(q, key));
}

// Returns false until lines holds an array. Only lines with positive qty match, so has("lead")
// finds "Lead-safe (RRP) setup" only when it is priced.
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
