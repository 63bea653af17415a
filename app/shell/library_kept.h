#pragma once

#include <string>

#include "foundation/json.h"

// The job list kept in the core for the home library, as the start-up
// reader fills it (library_kept.cpp holds the store itself).
namespace qv::Shell {

// Empties the kept jobs before a whole list is read in.
void keptJobsClear();
// A job read whole (completed, or told by the browser).
void keepJob(const Json& job);
// The saved job list read at start (`Records::readJobsText`), every job of
// it kept for the library as it is read.
Json readJobsText(const Json& text, const Json& env);

// A job whose saved text needed no completion: `fields` holds what the
// library reads of it; the text is parsed only when the job is priced.
void keepJobText(const Json& fields, std::string text);

}  // namespace qv::Shell
