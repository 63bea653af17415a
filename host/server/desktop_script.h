#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qv::host {

// The script the host adds to the entry page: it marks the page as running
// in the desktop host, sends the heartbeat and shows the notice of an update
// that is ready. Intervals in milliseconds.
std::string desktopScript(std::int64_t pingMillis, std::int64_t updateMillis);

// The page with `script` placed before its first "</head>"; a page without
// one is returned unchanged.
std::string injectScript(std::string_view page, std::string_view script);

}  // namespace qv::host
