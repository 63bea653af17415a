#pragma once

#include <string>
#include <vector>

namespace qv::service {

// quorvane-service account create|list|disable|rotate|devices: args are
// what follows "account". Returns the exit code; throws UsageError.
int accountCommand(const std::vector<std::string>& args);

}  // namespace qv::service
