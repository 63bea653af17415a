#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Saved times and dates read back as milliseconds, for the day counts of
// duplicates, follow-ups and review requests.
namespace qv::Leads {

// "2026-05-04T13:20:00.000Z" (any time zone suffix other than Z is read as
// UTC; the date alone is midnight UTC); nothing when it is no date.
std::optional<int64_t> isoMs(std::string_view text);

constexpr int64_t kDayMs = 86400000;

}  // namespace qv::Leads
