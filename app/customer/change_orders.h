#pragma once

#include <string>

#include "foundation/json.h"

// Change orders: priced like a small estimate of their own, approved by the
// customer, added to the contract beside the unchanged sold price.
//
// `env` is as billing.h describes. Actions answer {job, notice}, with
// `settings` when they moved, or {error}.
namespace qv::Billing {

// The crew a trade's change orders are priced with: {wage, burden, crew, hpd}.
Json coLabor(const std::string& trade, const Json& job, const Json& settings);
// The pricing inputs a new change order of that trade starts from.
Json coParams(const std::string& trade, const Json& job, const Json& settings);
// The rate book a change order picks from: [{desc, unit, h, m, sub, e, ej}].
Json coCatalog(const std::string& trade, const Json& settings);
// The price of a change order and how it was built.
Json coCalc(const Json& co, const Json& job, const Json& settings);
// The price, tax and title written back into amount, tax and desc.
Json coSync(const Json& co, const Json& job, const Json& settings);

// Old {desc, amount} entries made full change orders.
Json coMigrate(const Json& job, const Json& env);
// A new Draft of kind "add" or "new" → {job, id}.
Json coNew(const Json& job, const Json& settings, const Json& env, const std::string& kind);
// An edit of one change order's fields (`patch` is merged field by field;
// `params` too), with the rules a kind or trade change carries.
Json coEdit(const Json& job, const Json& settings, const Json& env, const std::string& id, const Json& patch);
// A rate-book item (or null for a custom line) appended to its lines.
Json coAddLine(const Json& job, const Json& settings, const Json& env, const std::string& id,
               const Json& item);
// "Reset to my defaults" and "Save these markups as my defaults".
Json coResetParams(const Json& job, const Json& settings, const Json& env, const std::string& id);
Json coSaveDefaults(const Json& job, const Json& settings, const Json& env, const std::string& id);
// The buttons of the last sub-step, [{action, label}]: a status to move to
// ("Sent", "Approved", "Declined", "Draft"), "invoice" or "delete".
Json coActions(const Json& co);
Json coSetStatus(const Json& job, const Json& settings, const Json& env, const std::string& id,
                 const std::string& status);
Json coDelete(const Json& job, const Json& env, const std::string& id);
// Every change order of the job with its amount, tax and desc brought up
// to its pricing.
Json coSyncAll(Json job, const Json& settings);

}  // namespace qv::Billing
