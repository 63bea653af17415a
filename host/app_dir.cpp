/*
 * Gives the installed-content folder as the data folder's "App" subfolder.
 */
#include "app_dir.h"

namespace qv::host {

std::filesystem::path appDir(const std::filesystem::path& dataFolder) {
  return dataFolder / "App";
}

}  // namespace qv::host
