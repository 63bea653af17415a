/*
 * Builds the line-item summary bar from the simple estimate. The job's account is added only once
 * the job has invoices; otherwise the bar gets a null account.
 */
#include "customer/billing.h"
#include "customer/billing_screens.h"
#include "foundation/record_field.h"
#include "pricing/summary_bar.h"

namespace qv::Billing {

Json itemsBar(const Json& job, const Json& settings, const Json&) {
  const Json est = simpleEstimate(job, settings);
  Json account = nullptr;
  if (!listOf(field(job, "invoices")).empty()) {
    const Json option = optionOf(job, est);
    account = accountOf(job, option, optionTax(option, job, settings), settings);
  }
  return Shell::lineItemBar(job, est, account);
}

}  // namespace qv::Billing
