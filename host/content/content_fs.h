#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv::host {

// A file's bytes: a view of memory that lives as long as the content (the
// built-in tree) or the bytes read for this one answer (a folder on disk).
class FileData {
 public:
  static FileData borrowed(std::string_view bytes) { return FileData(bytes, {}, true); }
  static FileData owned(std::string bytes) { return FileData({}, std::move(bytes), false); }
  std::string_view bytes() const { return borrowed_ ? view_ : std::string_view(own_); }

 private:
  FileData(std::string_view view, std::string own, bool borrowed)
      : view_(view), own_(std::move(own)), borrowed_(borrowed) {}
  std::string_view view_;
  std::string own_;
  bool borrowed_;
};

// A read-only tree of content files. Paths are relative, use "/" and have
// passed the path checks of the server before they get here.
class ContentFS {
 public:
  virtual ~ContentFS() = default;
  virtual std::optional<FileData> read(std::string_view path) const = 0;
  virtual bool isDir(std::string_view path) const = 0;
};

}  // namespace qv::host
