#pragma once

#include <cstdint>
#include <string>

namespace qv::host {

// What a signed update announces: which content version it is, how it is
// shown to the user, and the archive that carries it.
struct manifest {
  std::string t;
  std::int64_t n = 0;
  std::string v;
  std::string file;
  std::string sha256;
  std::int64_t size = 0;
};

}  // namespace qv::host
