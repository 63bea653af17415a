#pragma once

#include "foundation/json.h"

// Reading the saved job list at start without building every job in the
// core: jobs saved complete (the usual case) are only scanned, and the
// browser keeps the objects its own JSON.parse made of the same text.
namespace qv::Records {

// (saved job list text, {now, today, random}) → {entries: [...]}, one entry
// per job kept, in order: [index, start, end] when the job at that index of
// the saved list needs no completion (start and end: where its text lies, in
// UTF-16 units as the browser counts a string), or [index, completed job].
// Entries that are not objects are left out. The core keeps the jobs for the
// home library.
Json readJobsText(const Json& text, const Json& env);

}  // namespace qv::Records
