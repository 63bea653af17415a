#include "setup_dirs.h"

namespace qv::host {
namespace fs = std::filesystem;

std::vector<fs::path> setupDirs(const std::optional<fs::path>& executable) {
  if (!executable) return {};
  std::error_code ec;
  fs::path resolved = fs::canonical(*executable, ec);
  fs::path dir = (ec ? *executable : resolved).parent_path();
  return {dir, (dir / ".." / ".." / "..").lexically_normal(), (dir / ".." / "Resources").lexically_normal()};
}

}  // namespace qv::host
