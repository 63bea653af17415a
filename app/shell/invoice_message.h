#pragma once

#include "foundation/json.h"

// What an invoice sent by hand from the library's selection says: the
// e-mail's subject ("Invoice 1001 from Brightline Painting") and the text
// message. `entry` is one invoice of the bulk-send plan.
namespace qv::Shell {

Json invoiceMessage(const Json& entry, const Json& settings);

}  // namespace qv::Shell
