#pragma once

#include <string>

#include "foundation/json.h"

// The sections of the Price step, each built from the estimate for the job.
namespace qv::Price {

struct StepContext {
  const Json& job;
  const Json& settings;
  const Json& env;
  const Json& est;
  std::string trade;  // "exterior" for a job without one
  bool single;
  bool gc;
};

Json choicesSection(const StepContext& c);
Json lockNote(const StepContext& c);
Json sentNote(const StepContext& c);
Json optionsSection(const StepContext& c);
Json checksSection(const StepContext& c);
Json scheduleSection(const StepContext& c);
Json breakdownSection(const StepContext& c);
Json linesSection(const StepContext& c);

// A check's value as its format asks: pct, usd, usd2, x, num, year, text.
std::string checkValue(const Json& value, const std::string& fmt);

}  // namespace qv::Price
