#include "cli/store_place.h"

#include <cstdlib>

namespace qv::service {

std::filesystem::path dataFolder(const Options& options) {
  if (auto data = options.value("--data")) return *data;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return std::filesystem::path(xdg) / "quorvane-service";
  const char* home = std::getenv("HOME");
  if (!home || !*home) throw UsageError("Neither XDG_DATA_HOME nor HOME is set: give --data.");
  return std::filesystem::path(home) / ".local/share/quorvane-service";
}

std::unique_ptr<Store> openMigratedStore(const Options& options, int* applied) {
  std::filesystem::path data = dataFolder(options);
  std::error_code ec;
  if (!std::filesystem::exists(data, ec)) {
    std::filesystem::create_directories(data, ec);
    std::filesystem::permissions(data, std::filesystem::perms::owner_all, ec);
  }
  auto store = openStore(options.value("--db").value_or(""), data);
  int count = store->migrate();
  if (applied) *applied = count;
  return store;
}

}  // namespace qv::service
