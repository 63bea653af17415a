#pragma once

#include <string>

#include "foundation/json.h"

// The one description every Settings tab is drawn from, and the rules of a
// change made through it: what may be stored at a path, what a change
// carries with it, going back to the starting values, and finding a setting
// by the words of its label, help or use.
namespace qv::SettingsForm {

// The tabs in order: general, company, each priced trade switched on, then
// the account.
Json tabs(const Json& settings);
// One tab's groups and fields with their values now; an unknown key gives
// the general tab.
Json describe(const Json& settings, const std::string& tab);

// "" when the value can be stored at the path, else the sentence saying why not.
std::string check(const Json& settings, const std::string& path, const Json& value);
// The whole new record with the value stored and the rules it carries
// applied; throws Refusal with check's sentence.
Json set(const Json& settings, const std::string& path, const Json& value);

Json addCrew(const Json& settings, const std::string& name);
Json removeCrew(const Json& settings, const std::string& name);

// A field, or every field of a group, back at its starting value.
Json reset(const Json& settings, const std::string& path);
Json resetGroup(const Json& settings, const std::string& tab, const std::string& group);

// Fields whose label, group title, row label, help or use hold every word
// of the query, best first, at most 30.
Json search(const Json& settings, const std::string& query);

}  // namespace qv::SettingsForm
