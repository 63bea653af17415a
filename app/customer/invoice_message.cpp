/*
 * Builds the subject and text of an invoice message from an entry's number and total and the
 * company name.
 */
#include "customer/billing.h"
#include "foundation/record_field.h"

namespace qv::Billing {

Json invoiceMessage(const Json& entry, const Json& settings) {
  const std::string& company = textOf(field(field(settings, "company"), "name"));
  std::string subject = "Invoice ";
  subject.append(textOf(field(entry, "no")));
  // The " from" part is left out when the company name is empty.
  if (!company.empty()) subject.append(" from ").append(company);
  std::string text = subject;
  text.append(": ").append(textOf(field(entry, "total"))).append(".");
  return {{"subject", subject}, {"text", text}};
}

}  // namespace qv::Billing
