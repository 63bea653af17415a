/*
 * Turns the environment object a caller passes in into a fixed clock and a random source, and
 * writes whole numbers in base 36. Moment::from checks the time, takes or derives the local day,
 * keeps the usable random numbers and seeds a generator from them and the clock. nextRandom hands
 * out the given numbers in order, then continues with generated ones. randomBase36 draws one such
 * number per character, so the same environment always yields the same identifiers.
 */
#include "foundation/moment.h"

#include <cmath>
#include <cstdio>

#include "foundation/civil_days.h"
#include "foundation/record_field.h"
#include "foundation/refusal.h"

namespace qv {
namespace {

// Digit table indexed 0 to 35, shared by base36 and randomBase36.
constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";

// Checks the shape only, digits and two dashes, so a month of 99 still passes.
bool isDay(const std::string& s) {
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
  for (size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u}) {
    if (s[i] < '0' || s[i] > '9') return false;
  }
  return true;
}

}  // namespace

// Digits are prepended, so the most significant comes first, and do-while makes zero give "0";
// e.g. 71 gives 'z' (71 % 36 = 35), then '1', so "1z".
std::string base36(uint64_t n) {
  std::string out;
  do {
    out.insert(out.begin(), kDigits[n % 36]);
    n /= 36;
  } while (n > 0);
  return out;
}

// Anything but an object, or a now that is not a finite number between 0 and 8.64e15, is refused;
// a fractional time is floored to whole milliseconds.
Moment Moment::from(const Json& env) {
  if (!env.is_object()) throw Refusal(Sentence::clockMissing);
  Moment m;
  const Json& now = field(env, "now");
  if (!now.is_number() || !std::isfinite(now.get<double>()) || now.get<double>() < 0 ||
      now.get<double>() > 8.64e15) {
    throw Refusal(Sentence::clockNowNotATime);
  }
  m.nowMs_ = static_cast<int64_t>(std::floor(now.get<double>()));
  // A missing or non-text today reads as an empty string, fails the shape check and falls back to
  // the UTC day of now.
  if (const std::string& today = fieldText(env, "today"); isDay(today)) {
    m.today_ = today;
  } else {
    m.today_ = m.iso().substr(0, 10);
  }
  // A missing list reads as empty; non-numbers and values outside [0, 1) are dropped without
  // error.
  for (const Json& r : listOf(field(env, "random"))) {
    if (!r.is_number()) continue;
    const double v = r.get<double>();
    if (v >= 0 && v < 1) m.random_.push_back(v);
  }
  // Each kept number, scaled to 32 bits, is folded into the clock, so identical environments give
  // identical generated streams.
  m.seed_ = static_cast<uint64_t>(m.nowMs_);
  for (double r : m.random_) m.seed_ = m.seed_ * 0x100000001b3ull + static_cast<uint64_t>(r * 4294967296.0);
  return m;
}

std::string Moment::iso() const {
  // nowMs_ is never negative, so plain division and remainder give the day count and the
  // millisecond within that day.
  const int64_t days = nowMs_ / 86400000;
  const int64_t msOfDay = nowMs_ % 86400000;
  const CivilDate c = civilFromDays(days);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04lld-%02u-%02uT%02lld:%02lld:%02lld.%03lldZ", static_cast<long long>(c.y),
                c.m, c.d, static_cast<long long>(msOfDay / 3600000),
                static_cast<long long>(msOfDay / 60000 % 60), static_cast<long long>(msOfDay / 1000 % 60),
                static_cast<long long>(msOfDay % 1000));
  return buf;
}

double Moment::nextRandom() {
  if (used_ < random_.size()) {
    return random_[used_++];
  }
  // Past the numbers given, a splitmix64 stream seeded from them and the
  // clock: many identifiers in one call (a repair of old records) stay
  // distinct without the caller guessing how many it will need.
  seed_ += 0x9e3779b97f4a7c15ull;
  uint64_t z = seed_;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  z ^= z >> 31;
  // The top 53 bits over 2^53 give a value in [0, 1), which keeps randomBase36's index within 0 to
  // 35.
  return static_cast<double>(z >> 11) / 9007199254740992.0;
}

std::string Moment::randomBase36(size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i) out += kDigits[static_cast<int>(std::floor(nextRandom() * 36))];
  return out;
}

}  // namespace qv
