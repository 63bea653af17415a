#pragma once

#include <boost/beast/core/file.hpp>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qv::host {

// The body of one answer: a view of memory that lives as long as the content
// (the built-in tree), bytes made for this one answer, or a file on disk that
// the server reads piece by piece as it sends it, so that answers waiting on
// slow readers never hold whole files in memory.
class FileData {
 public:
  static FileData borrowed(std::string_view bytes) { return FileData(bytes, {}); }
  static FileData owned(std::string bytes) { return FileData({}, std::move(bytes)); }
  // The regular file at `file`, opened to be sent; nothing when it is not a
  // regular file or cannot be opened.
  static std::optional<FileData> open(const std::filesystem::path& file);

  bool isFile() const { return file_.is_open(); }
  // Whether the bytes were made for this one answer rather than borrowed.
  bool isOwned() const { return own_.has_value(); }
  std::uint64_t size() const { return isFile() ? fileSize_ : bytes().size(); }
  // The bytes of an answer held in memory; empty for a file.
  std::string_view bytes() const { return own_ ? std::string_view(*own_) : view_; }
  // The open file, handed to the server that sends it.
  boost::beast::file takeFile() { return std::move(file_); }
  // The bytes made for this answer, handed to the server that sends them:
  // they go along with the message, so no view of them outlives a move.
  std::string takeOwned() {
    std::string out = std::move(own_).value_or(std::string());
    own_.reset();
    return out;
  }
  // The whole content, read from disk for a file: for the entry page, which
  // is built once at start.
  std::optional<std::string> text();

 private:
  FileData(std::string_view view, std::optional<std::string> own) : view_(view), own_(std::move(own)) {}
  std::string_view view_;
  std::optional<std::string> own_;
  boost::beast::file file_;
  std::uint64_t fileSize_ = 0;
};

}  // namespace qv::host
