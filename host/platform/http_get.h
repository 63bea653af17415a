#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace qv::host::platform {

// Called with the status code and the status line's text ("404 Not Found");
// returning false closes the answer without reading its body.
using StatusSink = std::function<bool(int status, const std::string& statusText)>;
// Called with each piece of the body; returning false closes the answer.
using BodySink = std::function<bool(std::string_view piece)>;

// One GET over HTTPS with the system's certificate checks (plain HTTP only to
// the loopback address). `timeout` bounds the whole exchange, body included.
// Throws on transport errors.
void httpGet(const std::string& url, std::chrono::seconds timeout, const StatusSink& status,
             const BodySink& body);

}  // namespace qv::host::platform
