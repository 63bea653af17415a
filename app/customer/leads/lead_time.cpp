/*
 * Reads the leading "YYYY-MM-DD" and an optional "THH:MM:SS.mmm" of an ISO timestamp as
 * milliseconds since the epoch, ignoring whatever follows.
 */
#include "customer/leads/lead_time.h"

#include "foundation/civil_days.h"

namespace qv::Leads {
namespace {

// Reads exactly n ASCII digits starting at `at`. Returns false when the text is too short or holds
// a non-digit.
bool number(std::string_view s, size_t at, size_t n, int64_t& out) {
  if (at + n > s.size()) return false;
  out = 0;
  for (size_t i = at; i < at + n; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}

}  // namespace

std::optional<int64_t> isoMs(std::string_view s) {
  int64_t y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0, ms = 0;
  if (!number(s, 0, 4, y) || s.size() < 10 || s[4] != '-' || s[7] != '-' || !number(s, 5, 2, mo) ||
      !number(s, 8, 2, d) || mo < 1 || mo > 12 || d < 1 || d > 31)
    return std::nullopt;
  if (s.size() >= 19 && s[10] == 'T') {
    if (!number(s, 11, 2, h) || !number(s, 14, 2, mi) || !number(s, 17, 2, sec)) return std::nullopt;
    // A fraction that is not three digits is read as 0 rather than rejecting the whole time.
    if (s.size() >= 23 && s[19] == '.' && !number(s, 20, 3, ms)) ms = 0;
  }
  return daysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * kDayMs +
         ((h * 60 + mi) * 60 + sec) * 1000 + ms;
}

}  // namespace qv::Leads
