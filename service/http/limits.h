#pragma once

#include <chrono>
#include <cstdint>

namespace qv::service {

// A JSON body larger than this is refused with 413 as soon as its length is
// known, before it is read.
inline constexpr std::uint64_t kBodyLimit = 8u << 20;

// How long a connection may take to send a request's head (or, kept alive,
// to start its next one), to send the body after it, and to take the answer,
// so slow or idle clients cannot hold the service's sockets.
inline constexpr std::chrono::seconds kHeaderTimeout{10};
inline constexpr std::chrono::seconds kBodyTimeout{30};
inline constexpr std::chrono::seconds kWriteTimeout{30};

// After refusing a body as too large, what is still arriving is read and
// dropped for at most this long (and this much), so the client can finish
// sending and read the refusal instead of meeting a reset connection.
inline constexpr std::chrono::seconds kDrainTime{2};
inline constexpr std::uint64_t kDrainLimit = 32u << 20;

}  // namespace qv::service
