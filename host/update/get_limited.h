#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace qv::host {

// How downloads are made: the time-out covers the whole exchange.
struct HttpClient {
  std::chrono::seconds timeout;
};

// The body of a successful GET of `url`, at most `limit` bytes. Throws with a
// sentence naming the file and why: the connection's failure, the status
// line for any status but 200, or a body longer than `limit`.
std::string getLimited(const HttpClient& client, const std::string& url, std::uint64_t limit);

}  // namespace qv::host
