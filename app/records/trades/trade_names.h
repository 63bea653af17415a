#pragma once

#include <string>

namespace qv::Shell {

// The trade's name as the New estimate screen shows it ("Line-item estimate"
// for "simple"); the key itself for an unknown trade.
std::string tradeName(const std::string& key);

}  // namespace qv::Shell
