#pragma once

#include <cstdint>
#include <string>

#include "foundation/json.h"

// Small pieces the send-to-customer rules share.
namespace qv::Share {

// The document's name in a sentence: "proposal", "change order", ...
std::string docName(const std::string& kind, const Json& job);
// The customer's name, or `fallback` when the job has none.
std::string customerOr(const Json& job, const std::string& fallback);
// The position of the share record with this id on the job, or -1.
int shareIndex(const Json& job, const std::string& id);
// Whether the record's status says it was signed.
bool isSigned(const Json& record);

// The model a document is sent as: the document's own, photos left out.
Json sentModel(const std::string& doc, const Json& job, const Json& settings, const Json& env);

// Time. Seconds since 1970 to the local date ("2026-11-13") and to a date
// and time ("Nov 13, 2026, 3:04 PM"), by the browser's offset in env.
std::string localDate(double seconds, const Json& env);
std::string localDateTime(double seconds, const Json& env);
// An ISO date-time ("2026-11-13T15:04:05.000Z") as seconds; NaN when unreadable.
double isoSeconds(const std::string& iso);
// env.now in seconds.
double nowSeconds(const Json& env);
// "5 min ago", "3 h ago", "2 d ago", "just now".
std::string agoText(double seconds, const Json& env);

// Money in cents as text: "$1,250.50".
std::string centsText(const Json& cents);

}  // namespace qv::Share
