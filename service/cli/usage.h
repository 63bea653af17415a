#pragma once

#include <string_view>

namespace qv::service {

// The --help text of a command ("" for the program as a whole); empty when
// there is no such command.
std::string_view usageOf(std::string_view command);

}  // namespace qv::service
