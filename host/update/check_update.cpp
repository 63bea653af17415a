#include "update/check_update.h"

namespace qv::host {

// The update channel is not built yet: until it is, there is never anything
// to install.
std::string checkUpdate(std::int64_t, const HostState&) {
  return {};
}

}  // namespace qv::host
