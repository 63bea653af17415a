#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv::service {

// A request as the calls see it: no Beast type crosses into them.
struct Request {
  std::string_view method;
  std::string_view path;  // the target without its query
  std::string_view body;
  std::string_view origin;     // the Origin header, empty when none was sent
  std::string_view userAgent;  // the User-Agent header, empty when none was sent
  std::string client;          // the peer's address, for its rate limit
  bool tooLarge = false;       // the body was over the limit and left unread
};

// An answer: a JSON body (or a file to send), its status, and what the
// access log needs to know about it.
struct Answer {
  unsigned status = 200;
  std::string body;
  std::string contentType = "application/json";
  std::vector<std::pair<std::string, std::string>> headers;
  std::optional<std::filesystem::path> file;  // sent in place of body
  std::string account;                        // the account id, once known
  std::string tid;                            // set on every 500
  std::string failure;                        // why a 500 happened, for the log only
};

}  // namespace qv::service
