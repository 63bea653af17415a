/*
 * Formats the counts and relative times shown on cards. since reads an ISO UTC time into
 * milliseconds and compares it with the clock's now from env. It answers in minutes under an hour,
 * in hours within the same local day, then Yesterday, days, weeks, and past 30 days a formatted
 * date.
 */
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "foundation/civil_days.h"
#include "foundation/format.h"
#include "foundation/number_text.h"
#include "foundation/record_field.h"
#include "shell/library_view.h"
#include "shell/shell.h"

namespace qv::Shell {
namespace {

// Milliseconds in one day.
constexpr int64_t kDayMs = 86400000;

// A whole number the clock gives (`now`, `tzOffset`), or 0 when it gives none.
int64_t clockNumber(const Json& env, const char* key) {
  // A missing key reads as 0.
  const Json* v = findField(env, key);
  return v ? v->get<int64_t>() : 0;
}

bool readYmd(const std::string& s, int& y, int& m, int& d) {
  // Only checks ranges, so a date such as 02-31 passes; characters after the first ten are not
  // checked here.
  return s.size() >= 10 && std::sscanf(s.c_str(), "%4d-%2d-%2d", &y, &m, &d) == 3 && m >= 1 && m <= 12 &&
         d >= 1 && d <= 31;
}

// ms since 1970 of an ISO time in UTC ("2026-11-13T08:30:00.000Z"); false when unreadable.
bool isoMs(const std::string& iso, int64_t& out) {
  int y, mo, d, h = 0, mi = 0;
  double sec = 0;
  if (!readYmd(iso, y, mo, d)) return false;
  // The time part is optional; a parse that stops early leaves the unread parts at zero, and
  // fractional seconds are truncated to whole milliseconds.
  if (iso.size() > 10) std::sscanf(iso.c_str() + 10, "T%2d:%2d:%lf", &h, &mi, &sec);
  out = daysFromCivil(y, mo, d) * kDayMs + (h * 3600 + mi * 60) * int64_t{1000} +
        static_cast<int64_t>(sec * 1000);
  return true;
}

}  // namespace

std::string count(double n, const std::string& noun) {
  // count(1, "job") gives "1 job"; count(3, "week") gives "3 weeks".
  return numberText(n) + " " + noun + (n == 1 ? "" : "s");
}

std::string since(const std::string& iso, const Json& env) {
  int64_t t = 0;
  if (!isoMs(iso, t)) return "";
  const int64_t now = clockNumber(env, "now");
  // tzOffset is in minutes; subtracting it from t moves the instant into the same local day frame
  // as todayOf.
  const int64_t offsetMs = clockNumber(env, "tzOffset") * 60000;
  const int64_t ago = now - t;
  if (ago < 2 * 60000) return "Just now";
  if (ago < 3600000) return numberText(std::floor(ago / 60000.0)) + " min ago";
  int ty, tm, td;
  const std::string today = todayOf(env);
  if (!readYmd(today, ty, tm, td)) return "";
  const int64_t todayDay = daysFromCivil(ty, tm, td);
  const int64_t localMs = t - offsetMs;
  // Floors toward negative infinity, so localMs = -1 falls on day -1 rather than day 0.
  const int64_t day = (localMs >= 0 ? localMs : localMs - kDayMs + 1) / kDayMs;
  const int64_t days = todayDay - day;
  // Still the same local day, so the answer is whole hours, e.g. 5.4 hours gives "5 hours ago".
  if (days <= 0) return count(std::floor(ago / 3600000.0), "hour") + " ago";
  if (days == 1) return "Yesterday";
  if (days < 7) return numberText(static_cast<double>(days)) + " days ago";
  // 20 days gives floor(20/7) = 2, so "2 weeks ago".
  if (days < 30) return count(std::floor(days / 7.0), "week") + " ago";
  std::string shown = Format::date(iso.substr(0, 10));
  // When the year matches today's, the last six characters of the formatted date are dropped.
  if (iso.compare(0, 4, today, 0, 4) == 0 && shown.size() > 6) shown.erase(shown.size() - 6);
  return shown;
}

}  // namespace qv::Shell
