#pragma once
// The numbered schema migrations, laid into the library at build time from
// migrations/NNN_name.sql (embed_migrations.cmake). Both engines apply the
// same text, so it keeps to SQL they share.

#include <string_view>
#include <vector>

namespace qv::service {

struct Migration {
  int version;
  std::string_view name;
  std::string_view sql;
};

// Every migration this binary knows, by version from 1 without gaps.
const std::vector<Migration>& knownMigrations();

// The first known migration not among those recorded in the database, or
// null when it is up to date. Throws StoreError when the database records a
// migration this binary does not know: a newer service wrote it, and this one
// must not run on a schema it does not understand.
const Migration* nextMigration(const std::vector<int>& recorded);

}  // namespace qv::service
