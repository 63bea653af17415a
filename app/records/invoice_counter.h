#pragma once

#include "foundation/json.h"

namespace qv::Records {

// Invoice numbers are never given twice, yet the counter lives in the
// settings, which sync merges newer-wins and backups and setup files
// replace whole: settings that meet other settings keep the larger
// `invoice.next` of the two.
Json withInvoiceCounter(Json arrived, const Json& here);

}  // namespace qv::Records
