/*
 * Picks the next migration to apply. It first rejects any recorded version outside 1 to N, then
 * returns the lowest known version not yet recorded, so gaps are filled in order.
 */
#include "store/migrations.h"

#include <algorithm>

#include "store/store.h"

namespace qv::service {

const Migration* nextMigration(const std::vector<int>& recorded) {
  const auto& known = knownMigrations();
  for (int version : recorded) {
    // With 5 known migrations, recorded {1, 2, 6} throws, while {1, 3} returns migration 2.
    if (version < 1 || version > static_cast<int>(known.size())) {
      throw StoreError("The database was written by a newer version of the service (it has migration " +
                       std::to_string(version) + ", this one knows up to " + std::to_string(known.size()) +
                       "). Run the newer service.");
    }
  }
  for (const auto& migration : known) {
    if (std::find(recorded.begin(), recorded.end(), migration.version) == recorded.end()) return &migration;
  }
  return nullptr;
}

}  // namespace qv::service
