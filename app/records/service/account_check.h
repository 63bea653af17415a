#pragma once

#include "foundation/json.h"

// Settings → Account's "Test connection": what the answer of
// /api/account/check means for the account typed here.
namespace qv::Service {

// The fields the check reads from the service's answer.
Json accountCheckTakes();
// {ok, message}: "Connected to …." when the key is known and belongs to
// the company id typed (or none is typed), else the one sentence saying
// what is wrong. `outcome` is the call's (service_call.h).
Json accountChecked(const Json& outcome, const Json& settings);

}  // namespace qv::Service
