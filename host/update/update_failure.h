#pragma once

#include <stdexcept>
#include <string>

namespace qv::host {

// Why an update could not be installed, once the signed manifest has named
// the version: the task's log records both.
class UpdateFailure : public std::runtime_error {
 public:
  UpdateFailure(std::string version, const std::string& reason)
      : std::runtime_error(reason), version_(std::move(version)) {}
  const std::string& version() const { return version_; }

 private:
  std::string version_;
};

}  // namespace qv::host
