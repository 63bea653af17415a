#pragma once

#include <span>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "content/content_fs.h"

namespace qv::host {

// One file of a tree held in memory.
struct EmbeddedFile {
  std::string_view path;
  const char* begin;
  const char* end;
};

// The content laid into the executable at build time (embedded_content.cpp,
// generated from web/).
std::span<const EmbeddedFile> builtInFiles();

// Content served from memory; folders are the parents of its files.
class EmbeddedFS final : public ContentFS {
 public:
  explicit EmbeddedFS(std::span<const EmbeddedFile> files);
  std::optional<FileData> read(std::string_view path) const override;
  bool isDir(std::string_view path) const override;

 private:
  std::unordered_map<std::string_view, std::string_view> files_;
  std::unordered_set<std::string_view> dirs_;
};

}  // namespace qv::host
