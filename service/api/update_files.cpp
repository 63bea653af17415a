#include "api/update_files.h"

#include "api/failure.h"

namespace qv::service {
namespace {

bool isPlainName(std::string_view name) {
  if (name.empty() || name.size() > 255 || name.front() == '.') return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
              c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

Answer updateFile(const std::filesystem::path& folder, std::string_view name) {
  if (!isPlainName(name)) return failureAnswer(Failure::NotFound);
  std::filesystem::path file = folder / std::string(name);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(file, ec)))
    return failureAnswer(Failure::NotFound);
  Answer answer;
  answer.file = file;
  if (name == "update.json") {
    answer.headers.emplace_back("Cache-Control", "no-store");
  } else {
    answer.contentType = name.ends_with(".zip") ? "application/zip" : "application/octet-stream";
  }
  return answer;
}

}  // namespace qv::service
