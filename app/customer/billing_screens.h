#pragma once

#include <string>

#include "foundation/json.h"

// What the billing screens draw, as texts ready to show: the Proposal
// step's billing panel and Mark sold bar, the Invoice step, the Change
// orders step and the Line items step. `env` is as billing.h describes.
namespace qv::Billing {

Json proposalPanel(const Json& job, const Json& settings, const Json& env);
Json invoiceStep(const Json& job, const Json& settings, const Json& env);
// `openId` names the change order whose editor is open, or is empty.
Json changeOrdersStep(const Json& job, const Json& settings, const Json& env, const std::string& openId);
Json itemsStep(const Json& job, const Json& settings, const Json& env);

}  // namespace qv::Billing
