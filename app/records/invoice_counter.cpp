/*
 * Carries this device's invoice counter into the arrived settings when it is the larger.
 */
#include "records/invoice_counter.h"

#include <algorithm>

#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"

namespace qv::Records {

Json withInvoiceCounter(Json arrived, const Json& here) {
  const Json& ours = field(field(here, "invoice"), "next");
  // Nothing changes when ours is blank or not positive, or when the arrived settings are not an
  // object.
  if (!arrived.is_object() || blank(ours) || !(N(ours) > 0)) return arrived;
  const Json& theirs = field(field(arrived, "invoice"), "next");
  // If ours is 12 and theirs is 9, 12 is written; if theirs is 15, it stays.
  if (!blank(theirs) && N(theirs) >= N(ours)) return arrived;
  if (!arrived["invoice"].is_object()) arrived["invoice"] = Json::object();
  arrived["invoice"]["next"] = N(ours);
  return arrived;
}

}  // namespace qv::Records
