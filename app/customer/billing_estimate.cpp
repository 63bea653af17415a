/*
 * Picks the estimate a billing rule reads: a job of trade simple builds its own, and every other
 * job asks the pricing engine.
 */
#include "customer/billing.h"
#include "foundation/record_field.h"
#include "pricing/price.h"

namespace qv::Billing {

Json estimateOf(const Json& job, const Json& settings, const Json& env) {
  if (field(job, "trade") == "simple") return simpleEstimate(job, settings);
  return Price::estimate(job, settings, env);
}

Json optionOf(const Json& job, const Json& est) {
  return Price::soldOption(job, est);
}

}  // namespace qv::Billing
