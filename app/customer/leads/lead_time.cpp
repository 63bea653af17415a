#include "customer/leads/lead_time.h"

namespace qv::Leads {
namespace {

int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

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
    if (s.size() >= 23 && s[19] == '.' && !number(s, 20, 3, ms)) ms = 0;
  }
  return daysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * kDayMs +
         ((h * 60 + mi) * 60 + sec) * 1000 + ms;
}

}  // namespace qv::Leads
