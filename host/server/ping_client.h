#pragma once

#include <chrono>
#include <cstdint>

namespace qv::host {

// Whether a Quorvane host answers "/__ping" on 127.0.0.1:port within the
// time-out: status 200 and exactly the ping body.
bool hostAnswersPing(std::uint16_t port, std::chrono::milliseconds timeout);

}  // namespace qv::host
