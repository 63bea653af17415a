/*
 * Publishes the ready update as a heap string through one atomic pointer, which the destructor
 * frees.
 */
#include "host_state.h"

namespace qv::host {

HostState::~HostState() {
  delete readyUpdate_.load();
}

void HostState::setReadyUpdate(const std::string& version) {
  auto* fresh = new std::string(version);
  const std::string* none = nullptr;
  // A later call finds the slot taken and frees its own copy.
  if (!readyUpdate_.compare_exchange_strong(none, fresh)) delete fresh;
}

std::string HostState::readyUpdate() const {
  const std::string* ready = readyUpdate_.load();
  return ready ? *ready : std::string();
}

}  // namespace qv::host
