#pragma once

#include <string>

#include "foundation/json.h"

// The steps a job goes through follow from its trade; the shell draws them
// and the Price step points back to where measuring starts.
namespace qv::Shell {

// The steps of a job whose features are built: [{key, label}].
Json stepsFor(const Json& job);
// Every step a job of its trade goes through once all features are built.
Json everyStep(const Json& job);
// The step where "Open & price this scope" goes.
std::string firstMeasureStep(const std::string& trade);

// A job quoted to a general contractor carries a sub-quote record.
bool quotedToGc(const Json& job);

}  // namespace qv::Shell
