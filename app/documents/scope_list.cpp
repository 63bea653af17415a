/*
 * Turns estimate lines into the scope list's [name, quantity text] pairs, keeping only lines with
 * a positive quantity. quantityText prints "$" amounts as money. Other quantities get at most one
 * decimal below 100, and the unit is made plural unless the quantity is 1 or invariant judges the
 * unit to read the same for any amount. plural adds "es" after s, x, ch, sh or z, and "s"
 * otherwise.
 */
#include <array>
#include <cctype>
#include <string>
#include <string_view>

#include "documents/proposal_parts.h"
#include "foundation/format.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "foundation/text.h"

namespace qv::Docs {
namespace {

// Units that read the same for any amount: abbreviations and "each".
constexpr std::array<std::string_view, 12> kInvariant = {"sf", "lf", "sy",   "cy",  "sq", "ft",
                                                         "in", "ea", "each", "gal", "lb", "oz"};

// Any character that is not a letter, as in "sq ft", marks the unit as invariant.
bool invariant(const std::string& unit) {
  for (const char c : unit) {
    if (!std::isalpha(static_cast<unsigned char>(c))) return true;
  }
  const std::string low = asciiLower(unit);
  if (low != unit) return true;  // "LF", "SF": an abbreviation
  for (std::string_view u : kInvariant) {
    if (low == u) return true;
  }
  return false;
}

std::string plural(const std::string& unit) {
  const auto ends = [&](std::string_view tail) {
    return unit.size() >= tail.size() && unit.compare(unit.size() - tail.size(), tail.size(), tail) == 0;
  };
  // "box" becomes "boxes" and "inch" becomes "inches", while "roll" becomes "rolls".
  if (ends("s") || ends("x") || ends("ch") || ends("sh") || ends("z")) return unit + "es";
  return unit + "s";
}

}  // namespace

std::string quantityText(double qty, const std::string& unit) {
  if (unit == "$") return Format::money(qty);
  // Below 100 up to one decimal is shown, so 2.5 stays "2.5"; above that whole numbers are used.
  const std::string number = Format::number(qty, qty < 100 ? 1 : 0);
  if (unit.empty()) return number;
  // For example, 2.5 "roll" gives "2.5 rolls", 1 "roll" gives "1 roll" and 40 "LF" stays "40 LF".
  return number + " " + (qty == 1 || invariant(unit) ? unit : plural(unit));
}

Json scopeItems(const Json& lines) {
  Json items = Json::array();
  if (!lines.is_array()) return items;
  for (const Json& line : lines) {
    const double qty = N(field(line, "qty"));
    // The negated test also drops lines whose quantity is NaN.
    if (!(qty > 0)) continue;
    items.push_back(
        Json::array({textOf(field(line, "name")), quantityText(qty, textOf(field(line, "unit")))}));
  }
  return items;
}

}  // namespace qv::Docs
