#pragma once

#include <optional>
#include <string_view>

#include "content/file_data.h"

namespace qv::host {

// A read-only tree of content files. Paths are relative, use "/" and have
// passed the path checks of the server before they get here.
class ContentFS {
 public:
  virtual ~ContentFS() = default;
  virtual std::optional<FileData> read(std::string_view path) const = 0;
  virtual bool isDir(std::string_view path) const = 0;
};

}  // namespace qv::host
