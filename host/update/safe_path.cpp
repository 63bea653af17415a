/*
 * Checks an entry name piece by piece after turning backslashes into slashes, refusing empty or
 * absolute names and any colon before splitting.
 */
#include "update/safe_path.h"

#include <algorithm>
#include <string>

namespace qv::host {

bool safePath(std::string_view name) {
  std::string path(name);
  std::replace(path.begin(), path.end(), '\\', '/');
  if (path.empty() || path.front() == '/' || path.find(':') != std::string::npos) return false;
  // Only one trailing slash is dropped: "docs/" passes, while "a//" still leaves an empty last
  // piece.
  if (path.back() == '/') path.pop_back();
  size_t start = 0;
  while (true) {
    size_t end = path.find('/', start);
    // When no slash remains, end is npos and end - start wraps, so substr takes the rest of the
    // name.
    std::string_view piece = std::string_view(path).substr(start, end - start);
    if (piece.empty() || piece == "." || piece == "..") return false;
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

}  // namespace qv::host
