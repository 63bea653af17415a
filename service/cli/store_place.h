#pragma once

#include <filesystem>
#include <memory>

#include "cli/options.h"
#include "store/store.h"

namespace qv::service {

// --data: the service's data folder, by default quorvane-service under
// $XDG_DATA_HOME (else ~/.local/share).
std::filesystem::path dataFolder(const Options& options);

// The store named by --db (by default SQLite in the data folder), with every
// migration applied; the data folder is made (for its owner only) when
// missing.
std::unique_ptr<Store> openMigratedStore(const Options& options, int* applied = nullptr);

}  // namespace qv::service
