#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/file_data.h"

namespace qv::host {

struct Response {
  unsigned status = 200;
  std::vector<std::pair<std::string, std::string>> headers;
  FileData body = FileData::borrowed({});
};

// An answer of the host's own with a short plain-text body, never cached.
Response plainText(unsigned status, std::string_view body);

}  // namespace qv::host
