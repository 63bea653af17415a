/*
 * Small helpers the billing rules share for looking records up by id or ref, naming trades and
 * numbers, and shaping an action's answer as changed or declined.
 */
#include "customer/billing_parts.h"

#include "foundation/format.h"
#include "foundation/record_field.h"
#include "records/trades/trade_names.h"

namespace qv::Billing {

int indexOf(const Json& list, const std::string& id) {
  const Json& items = listOf(list);
  for (size_t i = 0; i < items.size(); ++i) {
    if (textOf(field(items[i], "id")) == id) return static_cast<int>(i);
  }
  return -1;
}

std::string tradeLabel(const Json& job) {
  const std::string& trade = textOf(field(job, "trade"));
  // A job with no trade is named as an exterior job.
  return Shell::tradeName(trade.empty() ? "exterior" : trade);
}

std::string numberText(const Json& no) {
  // A numeric number prints with zero decimals, and text prints as given.
  return no.is_number() ? Format::number(no.get<double>(), 0) : printedText(no);
}

const Json* invoiceWithRef(const Json& job, const std::string& ref) {
  for (const Json& inv : listOf(field(job, "invoices"))) {
    if (textOf(field(inv, "ref")) == ref) return &inv;
  }
  return nullptr;
}

bool billedBySchedule(const Json& job) {
  for (const Json& inv : listOf(field(job, "invoices"))) {
    // Any ref that starts with ms counts, such as ms0 or ms12.
    if (textOf(field(inv, "ref")).rfind("ms", 0) == 0) return true;
  }
  return false;
}

Json changed(Json job, const std::string& notice) {
  return {{"job", std::move(job)}, {"notice", notice}};
}

Json declined(const std::string& sentence) {
  return {{"error", sentence}};
}

}  // namespace qv::Billing
