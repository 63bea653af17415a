#pragma once

#include <string>
#include <vector>

namespace qv::service {

// quorvane-service serve: migrates the store, then answers calls until
// SIGTERM or SIGINT. Returns the exit code; throws UsageError.
int serveCommand(const std::vector<std::string>& args);

}  // namespace qv::service
