#pragma once

#include <filesystem>

#include "content/content_fs.h"

namespace qv::host {

// Content from a folder on disk: an installed version of the application.
class DiskFS final : public ContentFS {
 public:
  explicit DiskFS(std::filesystem::path root) : root_(std::move(root)) {}
  std::optional<FileData> read(std::string_view path) const override;
  bool isDir(std::string_view path) const override;

 private:
  std::filesystem::path resolve(std::string_view path) const;
  std::filesystem::path root_;
};

}  // namespace qv::host
