/*
 * Turns an address into the origin form a browser sends, and answers CORS questions against a
 * fixed list. preflight builds the whole answer to an OPTIONS request, while addHeaders marks any
 * other answer. Matching is exact string equality, so listed origins must already be in the form
 * originOf produces.
 */
#include "http/origins.h"

#include <algorithm>

#include "api/failure.h"

namespace qv::service {
namespace {

// Lowers ASCII letters only; every other byte passes unchanged, and no locale takes part.
std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

}  // namespace

std::optional<std::string> originOf(std::string_view url) {
  size_t sep = url.find("://");
  if (sep == std::string_view::npos) return std::nullopt;
  std::string scheme = lower(url.substr(0, sep));
  if (scheme != "http" && scheme != "https") return std::nullopt;
  std::string_view rest = url.substr(sep + 3);
  // The authority ends at the first '/', '?' or '#'; with none of these, all the rest is kept.
  std::string authority = lower(rest.substr(0, rest.find_first_of("/?#")));
  if (authority.empty() || authority.find('@') != std::string::npos) return std::nullopt;
  std::string ownPort = scheme == "https" ? ":443" : ":80";
  if (authority.size() > ownPort.size() && authority.ends_with(ownPort) && authority.back() != ']')
    authority.resize(authority.size() - ownPort.size());
  if (authority.ends_with(":")) return std::nullopt;
  return scheme + "://" + authority;
}

bool AllowedOrigins::allows(std::string_view origin) const {
  // An empty origin is never allowed, even if the list holds an empty string.
  return !origin.empty() && std::find(origins_.begin(), origins_.end(), origin) != origins_.end();
}

Answer AllowedOrigins::preflight(std::string_view origin) const {
  static constexpr const char* kMethods = "GET, POST, OPTIONS";
  Answer answer;
  // Without an Origin header the request is not a CORS preflight, so it only learns the methods
  // through Allow.
  if (origin.empty()) {
    answer.status = 204;
    answer.headers.emplace_back("Allow", kMethods);
  } else if (allows(origin)) {
    answer.status = 204;
    answer.headers.emplace_back("Access-Control-Allow-Methods", kMethods);
    answer.headers.emplace_back("Access-Control-Allow-Headers", "Content-Type, Authorization");
    // Lets the browser reuse this preflight for 600 seconds.
    answer.headers.emplace_back("Access-Control-Max-Age", "600");
  } else {
    answer = failureAnswer(Failure::Origin);
  }
  return answer;
}

void AllowedOrigins::addHeaders(Answer& answer, std::string_view origin) const {
  // Vary goes on every answer, allowed or not, so a cache keeps answers for different origins
  // apart.
  answer.headers.emplace_back("Vary", "Origin");
  if (allows(origin)) answer.headers.emplace_back("Access-Control-Allow-Origin", std::string(origin));
}

}  // namespace qv::service
