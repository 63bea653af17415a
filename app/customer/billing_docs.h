#pragma once

#include <string>

#include "foundation/json.h"

// The billing documents through the document model: the invoice
// ("inv:{id}"), the change order ("co:{id}") and a line-item job's estimate
// (its "proposal"). `env` is as billing.h describes.
namespace qv::Billing {

Json invoiceModel(const Json& job, const std::string& id, const Json& settings, const Json& env);
Json coModel(const Json& job, const std::string& id, const Json& settings, const Json& env);
Json simpleModel(const Json& job, const Json& settings, const Json& env);

// Any document kind of a job: the billing ones here, the others from the
// document layer.
Json docModel(const std::string& kind, const Json& job, const Json& settings, const Json& env);
// {label, html, text, review} and {name, pdf} as the document layer gives them.
Json docScreen(const std::string& kind, const Json& job, const Json& settings, const Json& env);
Json docPdf(const std::string& kind, const Json& job, const Json& settings, const Json& env);

}  // namespace qv::Billing
