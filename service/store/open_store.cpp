#include "store/postgres/postgres_store.h"
#include "store/sqlite/sqlite_store.h"
#include "store/store.h"

namespace qv::service {

std::unique_ptr<Store> openStore(const std::string& dbUrl, const std::filesystem::path& dataDir) {
  if (dbUrl.empty() || dbUrl == "sqlite") return std::make_unique<SqliteStore>(dataDir);
  if (dbUrl.starts_with("postgres://") || dbUrl.starts_with("postgresql://")) {
    return std::make_unique<PostgresStore>(dbUrl);
  }
  // The address is not repeated: it may hold a password.
  throw StoreError("The database address is neither \"sqlite\" nor a postgres:// or postgresql:// address.");
}

}  // namespace qv::service
