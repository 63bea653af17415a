/*
 * Builds the ordered setup.json search list from the executable's path: its folder, the folder
 * three levels up, and the "Resources" folder beside it.
 */
#include "setup_dirs.h"

namespace qv::host {
namespace fs = std::filesystem;

std::vector<fs::path> setupDirs(const std::optional<fs::path>& executable) {
  if (!executable) return {};
  std::error_code ec;
  fs::path resolved = fs::canonical(*executable, ec);
  // When canonical fails, for example because the file is gone, the path is used unresolved.
  fs::path dir = (ec ? *executable : resolved).parent_path();
  fs::path up = (dir / ".." / ".." / "..").lexically_normal();
  // Normalising leaves "a/" for "a/b/c/d/../../..": the folder is "a".
  if (!up.has_filename() && up.has_relative_path()) up = up.parent_path();
  return {dir, up, (dir / ".." / "Resources").lexically_normal()};
}

}  // namespace qv::host
