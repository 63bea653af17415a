#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/json.h"

// Dotted paths into the settings record: split on "." only, a list
// position written as its number ("rateBook.24.name").
namespace qv::SettingsForm {

std::vector<std::string> splitPath(std::string_view path);
// The value at a path, or null when the record has none there.
const Json* valueAt(const Json& record, std::string_view path);
// Stores a value at a path, making the records on the way; a list too short
// for the position is first filled from the starting record's list.
void putAt(Json& record, std::string_view path, Json value, const Json& shipped);

}  // namespace qv::SettingsForm
