#pragma once

#include <chrono>
#include <string_view>

#include "api/exchange.h"

namespace qv::service {

// One JSON line per request: time, method, path (never its query), status,
// duration, the account once known, and the tid of a failure. Never a key,
// a token, a body or a header's value.
class AccessLog {
 public:
  // fd: standard error, or a file opened for appending. Each line is one
  // write, so lines from several threads never interleave.
  explicit AccessLog(int fd) : fd_(fd) {}

  void write(std::string_view method, std::string_view path, const Answer& answer,
             std::chrono::steady_clock::duration took) const;

 private:
  int fd_;
};

}  // namespace qv::service
