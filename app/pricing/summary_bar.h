#pragma once

#include <string>

#include "foundation/json.h"

// The summary bar sits on every step of a job, so it is drawn from the same
// estimate the step's live parts come from.
namespace qv::Shell {

// What the summary bar shows for a job, its estimate and its project (or
// null); and what a trade asks for before it can be priced.
Json summaryBar(const Json& job, const Json& est, const Json& project);
// The bar of a line-item job, which has no hours: the total of its lines,
// their tax and the deposit asked; once the job is invoiced, what is
// invoiced, paid and still owed instead. `account` is the job account
// {invoiced, paid, balance}, or null before the first invoice.
Json lineItemBar(const Json& job, const Json& est, const Json& account);
std::string whatToEnter(const std::string& trade);

}  // namespace qv::Shell
