/*
 * Opens disk files for answers sent piece by piece, and reads an answer's whole content into a
 * string from memory or from the file.
 */
#include "content/file_data.h"

namespace qv::host {

std::optional<FileData> FileData::open(const std::filesystem::path& file) {
  std::error_code fsError;
  // Folders and missing paths give nothing before any open is tried.
  if (!std::filesystem::is_regular_file(file, fsError)) return std::nullopt;
  FileData data({}, std::nullopt);
  boost::beast::error_code ec;
  std::u8string name = file.u8string();
  data.file_.open(reinterpret_cast<const char*>(name.c_str()), boost::beast::file_mode::scan, ec);
  if (!ec) data.fileSize_ = data.file_.size(ec);
  if (ec) return std::nullopt;
  return data;
}

std::optional<std::string> FileData::text() {
  if (!isFile()) return std::string(bytes());
  boost::beast::error_code ec;
  file_.seek(0, ec);
  std::string out(fileSize_, '\0');
  size_t done = 0;
  while (!ec && done < out.size()) {
    size_t n = file_.read(out.data() + done, out.size() - done, ec);
    // Zero bytes means the file ended early; the size check below then gives nothing.
    if (n == 0) break;
    done += n;
  }
  if (ec || done != out.size()) return std::nullopt;
  return out;
}

}  // namespace qv::host
