#pragma once

#include <string>

#include "foundation/json.h"

// Reading the saved job list at start without building every job in the
// core: jobs saved complete (the usual case) are only scanned, and the
// browser keeps the objects its own JSON.parse made of the same text.
namespace qv::Records {

// (saved job list text, {now, today, random}) → {entries: [...]}, one entry
// per job kept, in order: [index, start, end] when the job at that index of
// the saved list needs no completion (start and end: where its text lies, in
// UTF-16 units as the browser counts a string), or [index, completed job].
// Entries that are not objects are left out. Every job read is handed to
// `keeper` (the home library keeps them), so the list is read only once.
struct JobKeeper {
  virtual ~JobKeeper() = default;
  // Before a whole list is read in.
  virtual void clear() = 0;
  // A job read whole (completed).
  virtual void keep(const Json& job) = 0;
  // A job whose saved text needed no completion: `fields` holds the
  // library's fields of it, read from their own small texts.
  virtual void keepText(const Json& fields, std::string text) = 0;
};
Json readJobsText(const Json& text, const Json& env, JobKeeper& keeper);

}  // namespace qv::Records
