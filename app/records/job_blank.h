#pragma once

#include <string>

#include "foundation/json.h"
#include "foundation/moment.h"

namespace qv::Records {

// A new job of a trade: fresh id, created and updated now, status
// "Estimate", empty customer fields and notes, then the trade's own fields.
Json commonBlank(const std::string& trade, Moment& m);
// A new exterior painting job.
Json blankJob(Moment& m);

// A line-item job's new line: typed into from its description; its tax box
// follows the tax mode until ticked.
Json blankItem();

// The table's forms.
Json commonBlankOf(const Json& trade, const Json& env);
Json blankJobOf(const Json& env);

}  // namespace qv::Records
