#pragma once

#include <string>

#include "foundation/json.h"
#include "foundation/moment.h"

// Identifiers: a short prefix, the time in base 36, at times random base-36
// characters. The clock and the random numbers come from the caller.
namespace qv::Ids {

std::string job(Moment& m);      // "job-" + time + 4 random characters
std::string project(Moment& m);  // "p" + time
std::string install(Moment& m);  // "i" + 8 random characters + the last 4 of the time

// The table's forms, each given the clock record.
Json jobOf(const Json& env);
Json projectOf(const Json& env);
Json installOf(const Json& env);

}  // namespace qv::Ids
