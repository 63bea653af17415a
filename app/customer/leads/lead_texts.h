#pragma once

#include <cstdint>
#include <string>

#include "foundation/json.h"

// The shared wording of the follow-up and review messages.
namespace qv::Leads {

// The customer's first name, "there" when there is none.
std::string firstName(const std::string& customer);
// A message with {name}, {doc} and {company} filled in.
std::string filled(std::string text, const std::string& name, const std::string& doc,
                   const std::string& company);
// The company's name, "us" when it has none.
std::string companyOf(const Json& settings);
// How long ago a time was: "just now", "5 min ago", "3 hours ago", "yesterday", "4 days ago".
std::string ago(int64_t thenMs, int64_t nowMs);
// Text put into a link's query.
std::string uriEncoded(const std::string& text);
// How a message goes out: {button, sms?, mailto?}: "Text" on a phone (an sms
// link when the number has at least 10 digits), "Email" on a computer when
// the customer has an address, else "Copy text".
Json sendWays(const Json& customer, const std::string& subject, const std::string& body, const Json& settings,
              const Json& env);

}  // namespace qv::Leads
