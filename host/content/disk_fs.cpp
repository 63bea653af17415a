/*
 * Serves content from a disk folder by joining each relative path onto the root, then opening or
 * probing it.
 */
#include "content/disk_fs.h"

namespace qv::host {
namespace fs = std::filesystem;

// Each "/"-separated piece is appended on its own as UTF-8; an empty path gives the root itself.
fs::path DiskFS::resolve(std::string_view path) const {
  fs::path full = root_;
  size_t start = 0;
  while (start < path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view piece = path.substr(start, end - start);
    full /= fs::path(std::u8string(piece.begin(), piece.end()));
    start = end + 1;
  }
  return full;
}

std::optional<FileData> DiskFS::read(std::string_view path) const {
  return FileData::open(resolve(path));
}

bool DiskFS::isDir(std::string_view path) const {
  std::error_code ec;
  return fs::is_directory(resolve(path), ec);
}

}  // namespace qv::host
