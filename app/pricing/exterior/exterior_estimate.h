#pragma once

#include "foundation/json.h"
#include "foundation/json_writer.h"

namespace qv::Engine {

// Prices an exterior painting job: the wall area (typed, measured or
// estimated from the listing), every scope line, one option per tier, the
// schedule and the checks. Blank or unreadable answers read as 0 or as the
// default; it never throws.
Json estimate(const Json& job, const Json& settings);
// The same record written straight as JSON text, without the keys in
// `leave`: what the function table answers.
JsonText estimateText(const Json& job, const Json& settings, Leave leave = {});

// What the one entry point settles before the engine runs, so that it hands
// the job over as it is instead of a copy with the answers written in:
// labor-only, and the crew a wage basis prices with (none: the job's answer).
struct JobTerms {
  bool laborOnly = false;
  const Json* crew = nullptr;
};
Json estimate(const Json& job, const Json& settings, const JobTerms& terms);

}  // namespace qv::Engine
