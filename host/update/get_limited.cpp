#include "update/get_limited.h"

#include <stdexcept>

#include "platform/http_get.h"
#include "update/update_url.h"

namespace qv::host {

std::string getLimited(const HttpClient& client, const std::string& url, std::uint64_t limit) {
  UpdateUrl::parse(url);
  std::string failure;
  std::string body;
  bool tooLarge = false;
  platform::httpGet(
      url, client.timeout,
      [&](int status, const std::string& text) {
        if (status != 200) failure = text;
        return status == 200;
      },
      [&](std::string_view piece) {
        // One byte past the limit is enough to know the body is too large.
        std::uint64_t room = limit + 1 - body.size();
        body.append(piece.substr(0, room));
        tooLarge = body.size() > limit;
        return !tooLarge;
      });
  if (!failure.empty()) throw std::runtime_error(failure);
  if (tooLarge) throw std::runtime_error("too large");
  return body;
}

}  // namespace qv::host
