/*
 * Builds in-memory tables over a list of files: path to bytes, and every folder implied by some
 * file's path.
 */
#include "content/embedded_fs.h"

namespace qv::host {

EmbeddedFS::EmbeddedFS(std::span<const EmbeddedFile> files) {
  files_.reserve(files.size());
  for (const auto& f : files) {
    files_.emplace(f.path, std::string_view(f.begin, static_cast<size_t>(f.end - f.begin)));
    // Each slash marks a parent folder, so "a/b/c" adds "a" and "a/b".
    for (size_t slash = f.path.find('/'); slash != std::string_view::npos;
         slash = f.path.find('/', slash + 1)) {
      dirs_.insert(f.path.substr(0, slash));
    }
  }
}

std::optional<FileData> EmbeddedFS::read(std::string_view path) const {
  auto it = files_.find(path);
  if (it == files_.end()) return std::nullopt;
  return FileData::borrowed(it->second);
}

bool EmbeddedFS::isDir(std::string_view path) const {
  // The empty path stands for the root folder.
  return path.empty() || dirs_.contains(path);
}

}  // namespace qv::host
