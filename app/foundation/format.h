#pragma once

#include <string>

#include "foundation/json.h"

// How numbers, money, shares and dates read on every screen and document.
namespace qv::Format {

std::string money(double x);                    // "$1,250": whole dollars, cents rounded away
std::string moneyCents(double x);               // "$1,250.50"
std::string number(double x, int maxDecimals);  // "1,250.5": commas, at most the given decimals
std::string percent(double share);              // 0.355 → "35.5%"
std::string rate(double share);                 // 0.0825 → "8.25%": a rate as it was set, up to 3 decimals
std::string date(const std::string& ymd);       // "2026-11-13" → "Nov 13, 2026"; "" when not a date
std::string longDate(const std::string& ymd);   // "2026-11-13" → "November 13, 2026"

}  // namespace qv::Format
