#include "update/get_limited.h"

#include <stdexcept>

#include "platform/http_get.h"
#include "update/update_url.h"

namespace qv::host {

std::string getLimited(const HttpClient& client, const std::string& url, std::uint64_t limit) {
  UpdateUrl::parse(url);
  // The file's name says which of the update's downloads failed; the
  // address itself is the same for every host and says nothing more.
  const std::string name = url.substr(url.find_last_of('/') + 1);
  const auto failed = [&](const std::string& why) {
    std::string reason = "Couldn't download " + name + ": " + why;
    if (!reason.ends_with('.')) reason += '.';
    return std::runtime_error(reason);
  };
  std::string failure;
  std::string body;
  bool tooLarge = false;
  try {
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
  } catch (const std::exception& e) {
    throw failed(e.what());
  }
  if (!failure.empty()) throw failed("the server answered " + failure);
  if (tooLarge) throw failed("it is larger than " + std::to_string(limit) + " bytes");
  return body;
}

}  // namespace qv::host
