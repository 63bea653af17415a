/*
 * Converts between epoch seconds and local calendar text, using env's tzOffset in minutes and its
 * "now" in milliseconds. It also formats relative ages and cent amounts. localSeconds shifts and
 * bounds the time, floorDiv keeps times before 1970 on the right day, and the civil-day helpers do
 * the calendar arithmetic.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "customer/share/share_parts.h"
#include "foundation/civil_days.h"
#include "foundation/format.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"

namespace qv::Share {
namespace {

// Local seconds since 1970: getTimezoneOffset is UTC minus local time.
// A time past any calendar (a damaged record, a hostile call) reads as 1970
// rather than overflowing the day arithmetic.
int64_t localSeconds(double seconds, const Json& env) {
  // Subtracting the offset gives local time: tzOffset 300 (UTC−5) takes 18000 s off.
  const double local = std::floor(seconds - N(field(env, "tzOffset")) * 60);
  return local > -1e13 && local < 1e13 ? static_cast<int64_t>(local) : 0;
}

// Rounds toward negative infinity: floorDiv(-1, 86400) is -1, so one second before 1970 falls on
// 1969-12-31, where plain division would give day 0.
int64_t floorDiv(int64_t a, int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

}  // namespace

std::string localDate(double seconds, const Json& env) {
  // NaN or infinite input gives an empty string.
  if (!std::isfinite(seconds)) return "";
  const CivilDate c = civilFromDays(floorDiv(localSeconds(seconds, env), 86400));
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04lld-%02u-%02u", static_cast<long long>(c.y), c.m, c.d);
  return buf;
}

std::string localDateTime(double seconds, const Json& env) {
  if (!std::isfinite(seconds)) return "";
  const int64_t s = localSeconds(seconds, env);
  // inDay always lies in 0..86399, even for negative times, because of floorDiv.
  const int64_t inDay = s - floorDiv(s, 86400) * 86400;
  const int hour = static_cast<int>(inDay / 3600);
  const int minute = static_cast<int>(inDay % 3600 / 60);
  char buf[32];
  // Converts to a 12-hour clock: hour 0 shows as 12 AM, 12 as 12 PM, and 13 as 1 PM.
  std::snprintf(buf, sizeof buf, "%d:%02d %s", hour % 12 == 0 ? 12 : hour % 12, minute,
                hour < 12 ? "AM" : "PM");
  return Format::date(localDate(seconds, env)) + ", " + buf;
}

double isoSeconds(const std::string& iso) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0;
  double sec = 0;
  // All six numbers must parse; anything after the seconds, such as "Z" or an offset, is ignored,
  // and the time is counted as UTC. For example, "…T15:00:00.000Z" adds 54000 s to the day.
  if (std::sscanf(iso.c_str(), "%d-%d-%dT%d:%d:%lf", &y, &mo, &d, &h, &mi, &sec) != 6) return NAN;
  // Day 31 is accepted in every month; only the range 1..31 is checked.
  if (mo < 1 || mo > 12 || d < 1 || d > 31) return NAN;
  return static_cast<double>(daysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * 86400 +
                             h * 3600 + mi * 60) +
         sec;
}

double nowSeconds(const Json& env) {
  return N(field(env, "now")) / 1000;
}

std::string agoText(double seconds, const Json& env) {
  const double gone = nowSeconds(env) - seconds;
  // The negated test also sends NaN and future times to "just now".
  if (!(gone >= 60)) return "just now";
  if (gone < 3600) return std::to_string(static_cast<int>(gone / 60)) + " min ago";
  if (gone < 86400) return std::to_string(static_cast<int>(gone / 3600)) + " h ago";
  // Days are capped at 1e6 so the int cast cannot overflow.
  return std::to_string(static_cast<int>(std::min(gone / 86400, 1e6))) + " d ago";
}

std::string centsText(const Json& cents) {
  // Converts cents to dollars rounded to two places: 12345 becomes 123.45.
  return Format::moneyCents(Engine::ROUND(N(cents) / 100, 2));
}

}  // namespace qv::Share
