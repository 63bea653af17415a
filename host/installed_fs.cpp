/*
 * Reads App/current, trims ASCII whitespace, parses what is left as one whole decimal number, and
 * accepts it only when it is above the built-in version and its folder holds index.html.
 */
#include "installed_fs.h"

#include <charconv>
#include <string>

#include "host_config.h"
#include "read_file.h"

namespace qv::host {
namespace fs = std::filesystem;

std::optional<InstalledContent> installedFS(const fs::path& appFolder) {
  std::optional<std::string> current = readFile(appFolder / "current");
  if (!current) return std::nullopt;
  const std::string& text = *current;
  constexpr const char* kSpace = " \t\r\n\v\f";
  size_t first = text.find_first_not_of(kSpace);
  // An empty or all-space file names nothing.
  if (first == std::string::npos) return std::nullopt;
  size_t last = text.find_last_not_of(kSpace);
  std::string_view number(text.data() + first, last - first + 1);

  std::int64_t version = 0;
  auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), version);
  // Trailing text and overflow are refused here, and so is any version up to the built-in one,
  // negatives included.
  if (ec != std::errc() || end != number.data() + number.size() || version <= kBuiltInVersion) {
    return std::nullopt;
  }
  fs::path folder = appFolder / std::to_string(version);
  std::error_code exists;
  if (!fs::is_regular_file(folder / "index.html", exists)) return std::nullopt;
  return InstalledContent{version, folder};
}

}  // namespace qv::host
