#pragma once

#include <string>

namespace qv::host {

// Where updates come from and who may sign them: the update folder's address
// (ending in "/") and the signing key's x and y coordinates as base64url
// texts of 43 characters. No folder means no updates.
struct UpdateSource {
  std::string folder;
  std::string keyX;
  std::string keyY;

  // The values this host was built with.
  static UpdateSource builtIn();
};

}  // namespace qv::host
