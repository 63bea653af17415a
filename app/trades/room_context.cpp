/*
 * Reads a job's rooms, answers and quote for trade pricing: totals of a room key over every room,
 * single values by key, and whether the priced lines hold a named item.
 */
#include "trades/room_context.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "trades/catalogue.h"

namespace qv::Trades {

const Json& elementAt(const Json& list, size_t i) noexcept {
  return list.is_array() && i < list.size() ? list[i] : field(list, "");
}

double Ctx::tot(std::string_view key) const {
  double sum = 0;
  // A rooms value that is not an array totals 0.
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
  // With no lines, or lines that are not an array, nothing is held.
  if (!lines || !lines->is_array()) return false;
  const auto lower = [](std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return out;
  };
  const std::string want = lower(text);
  for (const Json& l : *lines) {
    // Matching is a substring test with both sides lowercased: has("Trim") finds a line named
    // "Door trim" with qty 2, but not one with qty 0.
    if (N(field(l, "qty")) > 0 && lower(textOf(field(l, "name"))).find(want) != std::string::npos)
      return true;
  }
  return false;
}

}  // namespace qv::Trades
