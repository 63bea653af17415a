#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/exchange.h"

namespace qv::service {

// The origin of an address as a browser writes it in its Origin header:
// scheme and host in lower case, the port only when it is not the scheme's
// own ("https://svc.example.com", "http://127.0.0.1:47915"). Nothing when the
// text is not an http or https address.
std::optional<std::string> originOf(std::string_view url);

// The origins whose pages may call the service.
class AllowedOrigins {
 public:
  explicit AllowedOrigins(std::vector<std::string> origins) : origins_(std::move(origins)) {}

  bool allows(std::string_view origin) const;

  // The answer to a preflight: 204 with what the browser asks about for a
  // listed origin, 403 for any other (and a plain OPTIONS, without an
  // Origin, learns the methods).
  Answer preflight(std::string_view origin) const;

  // Every answer varies by Origin; only a listed origin is told it may read it.
  void addHeaders(Answer& answer, std::string_view origin) const;

 private:
  std::vector<std::string> origins_;
};

}  // namespace qv::service
