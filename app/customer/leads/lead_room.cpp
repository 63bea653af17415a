/*
 * Names and sizes the first room of a lead's job with two unrelated free functions. roomName scans
 * the request for the listed room names as whole words. roomSize splits an area into a length and
 * a width. Neither keeps state between calls.
 */
#include "customer/leads/lead_room.h"

#include <array>
#include <cmath>

#include "foundation/text.h"

namespace qv::Leads {
namespace {

bool isWordByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// Where a whole word (or words) first stands in lower-case text, or npos.
size_t wordAt(std::string_view text, std::string_view word) {
  // Each search restarts one byte past the last hit. A hit counts only when no letter, digit or
  // underscore touches either end, so "bath" is not found inside "bathroom".
  for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
    const size_t end = at + word.size();
    if ((at == 0 || !isWordByte(text[at - 1])) && (end == text.size() || !isWordByte(text[end]))) return at;
  }
  return std::string_view::npos;
}

double cents(double x) {
  return std::round(x * 100) / 100;
}

}  // namespace

std::string roomName(std::string_view request) {
  static constexpr std::array<std::string_view, 24> kNames = {
      "Kitchen", "Master bathroom", "Master bath", "Bathroom",   "Bath",
      "Shower",  "Living room",     "Family room", "Great room", "Dining room",
      "Bedroom", "Basement",        "Hallway",     "Hall",       "Entry",
      "Foyer",   "Laundry",         "Mudroom",     "Garage",     "Office",
      "Stairs",  "Sunroom",         "Den",         "Loft"};
  const std::string lower = asciiLower(request);
  std::string_view best;
  size_t bestAt = std::string_view::npos;
  for (std::string_view name : kNames) {
    const size_t at = wordAt(lower, asciiLower(name));
    if (at == std::string_view::npos) continue;
    // The earliest match in the request wins, and at the same start the longer name is kept.
    if (at < bestAt || (at == bestAt && name.size() > best.size())) {
      best = name;
      bestAt = at;
    }
  }
  return best.empty() ? "Area from the lead" : std::string(best);
}

RoomSize roomSize(double area) {
  // The area is rounded to cents first, so 180.004 is treated as the whole area 180.
  const double a = cents(area);
  const double root = std::sqrt(a);
  if (a == std::floor(a)) {
    const double narrowest = std::max(1.0, std::ceil(root / 2.5));
    // Widths run down from the floor of the root, so the first divisor found gives the squarest
    // whole sides. 97 has no divisor from 9 down to 4, so it falls through to width 10 and length
    // 9.7.
    for (double w = std::floor(root); w >= narrowest; --w) {
      if (std::fmod(a, w) == 0) return {a / w, w};
    }
  }
  // The floor of 1 keeps tiny or zero areas from getting a zero width: area 0 gives length 0 and
  // width 1.
  const double width = std::max(1.0, std::round(root));
  return {cents(a / width), width};
}

}  // namespace qv::Leads
