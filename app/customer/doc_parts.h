#pragma once

#include <initializer_list>
#include <string>

#include "foundation/json.h"

// What the billing documents share.
namespace qv::Billing {

std::string customerOf(const Json& job);
std::string propertyOf(const Json& job);
std::string taxLabelOf(const Json& settings);
// "Exterior painting · Better option".
std::string jobLine(const Json& job, const Json& option);
// A money cell of a table, bold when it is a total.
Json moneyCell(double amount, bool bold = false);
Json textCell(const std::string& text, bool bold);
Json column(const std::string& label, double w, bool right = false);
// The non-empty parts joined with the separator.
std::string joinedParts(std::initializer_list<std::string> parts, const std::string& sep);
// The model around the blocks: title, author, footer, producer and logo.
Json modelAround(Json blocks, const std::string& title, const std::string& footer, const Json& settings);

}  // namespace qv::Billing
