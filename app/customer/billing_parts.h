#pragma once

#include <string>

#include "foundation/json.h"

// Small pieces every billing rule shares.
namespace qv::Billing {

// The position of the record with this id in a list, or -1.
int indexOf(const Json& list, const std::string& id);
// The trade's name as an invoice line and a document print it.
std::string tradeLabel(const Json& job);
// An invoice's or change order's number as text.
std::string numberText(const Json& no);
// The job's first invoice billing `ref` ("ms0", "all", …), or null.
const Json* invoiceWithRef(const Json& job, const std::string& ref);
// Whether any invoice bills a payment of the schedule.
bool billedBySchedule(const Json& job);
// An action's answers.
Json changed(Json job, const std::string& notice);
Json declined(const std::string& sentence);

}  // namespace qv::Billing
