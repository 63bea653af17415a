#pragma once

#include <string>

#include "foundation/json.h"

// What the billing screens draw, as texts ready to show: the Proposal
// step's billing panel and Mark sold bar, the Invoice step, the Change
// orders step and the Line items step. `env` is as billing.h describes.
namespace qv::Billing {

Json proposalPanel(const Json& job, const Json& settings, const Json& env);
// `only` lists the invoices whose cards are wanted (a payment redraws its
// own card beside the account and the schedule); null gives every card.
Json invoiceStep(const Json& job, const Json& settings, const Json& env, const Json& only = nullptr);
// `openId` names the change order whose editor is open, or is empty.
Json changeOrdersStep(const Json& job, const Json& settings, const Json& env, const std::string& openId);
// The open change order's editor: every label, hint and choice of its four
// sub-steps with the values its boxes show, its figures and its buttons.
Json changeOrderEditor(const Json& co, const Json& job, const Json& settings);
Json itemsStep(const Json& job, const Json& settings, const Json& env);
// The summary bar of a line-item job, with the job account once it is invoiced.
Json itemsBar(const Json& job, const Json& settings, const Json& env);

}  // namespace qv::Billing
