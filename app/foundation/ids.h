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
// Invoices and change orders are made on every device of a company: the
// time alone would give two devices the same id in the same millisecond.
std::string invoice(Moment& m);      // "inv" + time + 4 random characters
std::string changeOrder(Moment& m);  // "co" + time + 4 random characters

// The table's forms, each given the clock record.
Json jobOf(const Json& env);
Json projectOf(const Json& env);
Json installOf(const Json& env);

}  // namespace qv::Ids
