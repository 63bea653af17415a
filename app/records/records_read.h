#pragma once

#include "foundation/json.h"
#include "foundation/moment.h"

// Reading saved records back: each is completed from its blank form, so a
// record written by an older version (or damaged) still opens.
namespace qv::Records {

// One saved job completed from the blank of its trade ("exterior" when it
// names none). Not an object: null, and the caller drops it.
Json completeJob(Json job, Moment& m);
// A saved job list: entries that are not objects are dropped.
Json completeJobs(Json jobs, Moment& m);
// A saved project list: entries that are not objects are dropped.
Json readProjects(Json projects);

// Everything read at start, in one call: {settings, jobs, projects} as saved
// (null where nothing was) → the same, completed, with `settingsChanged`
// true when the settings gained something that must be saved (this device's
// identity on its first start).
Json readAll(const Json& saved, const Json& env);

// The table's forms, each given the clock record.
Json completeJobOf(const Json& job, const Json& env);
Json completeJobsOf(const Json& jobs, const Json& env);

}  // namespace qv::Records
