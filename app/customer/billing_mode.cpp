/*
 * Settles a job's billing mode: line-item jobs always take deposit, then the job's own valid
 * choice, then milestones for bath, then the settings' default, else deposit.
 */
#include "customer/billing.h"
#include "foundation/record_field.h"

namespace qv::Billing {

std::string billingOf(const Json& job, const Json& settings) {
  const std::string& trade = textOf(field(job, "trade"));
  if (trade == "simple") return "deposit";
  const std::string& own = textOf(field(job, "billing"));
  if (own == "deposit" || own == "milestones") return own;
  if (trade == "bath") return "milestones";
  return textOf(field(field(settings, "forms"), "billing")) == "milestones" ? "milestones" : "deposit";
}

}  // namespace qv::Billing
