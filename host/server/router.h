#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/content_fs.h"
#include "host_state.h"
#include "server/response.h"

namespace qv::host {

// The script path the application registers its offline worker under. The
// host refuses it, so no offline worker installs in the app window.
inline constexpr std::string_view kOfflineWorkerPath = "/sw.js";

// The host's route table: what every request path answers. Which requests
// reach it at all is answerRequest's (server/answer_request.h).
class Router {
 public:
  Router(const ContentFS& content, std::string entryPage, std::vector<std::filesystem::path> setupDirs,
         HostState& state)
      : content_(content),
        entryPage_(std::move(entryPage)),
        setupDirs_(std::move(setupDirs)),
        state_(state) {}

  // `target` is the request target as sent; `now` the Unix time in seconds.
  Response answer(std::string_view target, std::int64_t now) const;

 private:
  Response content(std::string_view target) const;
  Response setupFile() const;
  Response staticFile(std::string_view path, std::string_view query) const;

  const ContentFS& content_;
  const std::string entryPage_;
  const std::vector<std::filesystem::path> setupDirs_;
  HostState& state_;
};

}  // namespace qv::host
