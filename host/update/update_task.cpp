#include "update/update_task.h"

namespace qv::host {

void runUpdateTask(const UpdateCheck& check, std::int64_t currentVersion, HostState& state,
                   const HostClock& clock) {
  clock.sleepSeconds(8);
  try {
    std::string ready = check(currentVersion, state.runningInstalled());
    if (!ready.empty()) state.setReadyUpdate(ready);
  } catch (...) {
    // A failed check changes nothing; the next start checks again.
  }
}

}  // namespace qv::host
