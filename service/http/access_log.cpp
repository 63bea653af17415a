#include "http/access_log.h"

#include <unistd.h>

#include <cmath>
#include <ctime>
#include <nlohmann/json.hpp>

namespace qv::service {
namespace {

std::string utcNow() {
  auto now = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm tm{};
  gmtime_r(&seconds, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &tm);
  char out[40];
  std::snprintf(out, sizeof out, "%s.%03dZ", text, static_cast<int>(ms));
  return out;
}

// Enough of a path to tell what was asked; a stranger's megabyte-long path
// does not go into the log whole.
constexpr size_t kMaxLoggedPath = 200;

}  // namespace

void AccessLog::write(std::string_view method, std::string_view path, const Answer& answer,
                      std::chrono::steady_clock::duration took) const {
  nlohmann::ordered_json line = {
      {"time", utcNow()},
      {"method", std::string(method.substr(0, 16))},
      {"route", std::string(path.substr(0, kMaxLoggedPath))},
      {"status", answer.status},
      {"ms", std::round(std::chrono::duration<double, std::milli>(took).count() * 1000) / 1000},
  };
  if (!answer.account.empty()) line["account"] = answer.account;
  if (!answer.tid.empty()) line["tid"] = answer.tid;
  if (!answer.failure.empty()) line["failure"] = answer.failure;
  std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  text += '\n';
  for (size_t done = 0; done < text.size();) {
    ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

}  // namespace qv::service
