// Every request to the local server goes through the path decoding and
// checks before anything is read. Installed content is a folder on disk, on
// Linux and on Windows: whatever the request, nothing it reaches may lie
// outside that folder, as either system reads names.
#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/content_fs.h"
#include "fuzz_check.h"
#include "host_state.h"
#include "server/path_safety.h"
#include "server/router.h"

namespace {

using namespace qv::host;

// Every piece of a path as Windows resolves it: trailing dots and blanks
// dropped. Nothing that passed the checks may then be a step up or aside.
bool escapesOnWindows(std::string_view rel) {
  static constexpr std::array<std::string_view, 4> kDevices{"con", "prn", "aux", "nul"};
  size_t start = 0;
  while (start <= rel.size()) {
    size_t end = rel.find('/', start);
    if (end == std::string_view::npos) end = rel.size();
    const std::string_view written = rel.substr(start, end - start);
    std::string piece(written);
    while (!piece.empty() && (piece.back() == '.' || piece.back() == ' ')) piece.pop_back();
    // Only a folder's address may end in an empty piece; "..", "." and ". "
    // all come to nothing.
    if (piece.empty() && !(written.empty() && end == rel.size())) return true;
    std::string stem = piece.substr(0, piece.find('.'));
    while (!stem.empty() && stem.back() == ' ') stem.pop_back();
    std::transform(stem.begin(), stem.end(), stem.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    if (std::find(kDevices.begin(), kDevices.end(), stem) != kDevices.end()) return true;
    if (stem.size() == 4 && (stem.starts_with("com") || stem.starts_with("lpt")) && stem[3] >= '0' &&
        stem[3] <= '9') {
      return true;
    }
    start = end + 1;
  }
  return rel.find_first_of("\\:") != std::string_view::npos;
}

// Joined to a folder, the path must stay inside it as Linux resolves it.
bool escapesOnLinux(std::string_view rel) {
  const std::filesystem::path root("/content");
  const std::filesystem::path joined = (root / std::string(rel)).lexically_normal();
  const std::filesystem::path back = joined.lexically_relative(root);
  return back.empty() || *back.begin() == ".." || rel.starts_with('/');
}

void checkRelative(std::string_view rel, std::string_view target) {
  std::string where;
  where.append(rel).append(" from ").append(target);
  for (const unsigned char c : rel)
    QV_FUZZ_CHECK(c >= 0x20 && c != 0x7f, "a control character reaches " + where);
  QV_FUZZ_CHECK(!escapesOnLinux(rel), "outside the folder on Linux: " + where);
  QV_FUZZ_CHECK(!escapesOnWindows(rel), "outside the folder on Windows: " + where);
}

// Answers for every path, so that every branch of the router is taken; it
// remembers what was asked.
class AnyContent : public ContentFS {
 public:
  std::optional<FileData> read(std::string_view path) const override {
    asked.emplace_back(path);
    return FileData::borrowed("x");
  }
  bool isDir(std::string_view path) const override {
    asked.emplace_back(path);
    return path.size() % 2 == 0;
  }
  mutable std::vector<std::string> asked;
};

std::string percentEncoded(std::string_view s) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const unsigned char c : s) {
    out += '%';
    out += kHex[c >> 4];
    out += kHex[c & 15];
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string target(reinterpret_cast<const char*>(data), size);
  const std::string_view raw = std::string_view(target).substr(0, target.find('?'));
  const std::optional<std::string> path = decodeTargetPath(target);
  if (raw.find('%') == std::string_view::npos) QV_FUZZ_CHECK(path == raw, "a path without escapes changed");
  if (path) {
    QV_FUZZ_CHECK(path->size() <= raw.size(), "decoding made the path longer");
    // Each byte escaped decodes back to itself, "?" included.
    QV_FUZZ_CHECK(decodeTargetPath(percentEncoded(*path)) == path, "escapes do not decode to their bytes");
    if (isSafeContentPath(*path)) {
      QV_FUZZ_CHECK(path->starts_with('/'), "an accepted path is not absolute");
      checkRelative(std::string_view(*path).substr(1), target);
    }
  }

  AnyContent content;
  HostState state(0);
  const Router router(content, "entry", {}, state);
  const Response r = router.answer(target, 1);
  for (const std::string& asked : content.asked) checkRelative(asked, target);
  for (const auto& [name, value] : r.headers) {
    if (name != "Location") continue;
    const std::string_view to = std::string_view(value).substr(0, value.find('?'));
    // A second slash or a backslash would send the window to another host.
    QV_FUZZ_CHECK(to.starts_with('/') && !to.starts_with("//") && !to.starts_with("/\\"),
                  "a redirect off the host: " + value);
    for (const unsigned char c : to) QV_FUZZ_CHECK(c >= 0x20 && c != 0x7f, "a control character in " + value);
  }
  return 0;
}
