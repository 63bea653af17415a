#include "update/update_task.h"

#include <chrono>
#include <exception>
#include <new>

#include "update/update_failure.h"
#include "update/update_log.h"

namespace qv::host {

void runUpdateTask(const UpdateCheck& check, std::int64_t currentVersion, HostState& state,
                   const HostClock& clock, const std::filesystem::path& logFile) {
  clock.sleepSeconds(8);
  // A failed check changes nothing; the next start checks again. Only the
  // reason is kept, for whoever has to find out why updates stopped.
  const auto failed = [&](std::string_view version, std::string_view reason) {
    logUpdateFailure(logFile, std::chrono::system_clock::now(), version, reason);
  };
  try {
    std::string ready = check(currentVersion, state.runningInstalled());
    if (!ready.empty()) state.setReadyUpdate(ready);
  } catch (const UpdateFailure& e) {
    failed(e.version(), e.what());
  } catch (const std::bad_alloc&) {
    failed("", "The update ran out of memory.");
  } catch (const std::exception& e) {
    failed("", e.what());
  } catch (...) {
    failed("", "The update check stopped on an unknown error.");
  }
}

}  // namespace qv::host
