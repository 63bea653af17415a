#pragma once

#include <string>

namespace qv::service {

// A new company id: "c" and 16 random base64url characters (96 bits), so two
// accounts meet the same id only by a collision the store still refuses.
std::string newCompanyId();

}  // namespace qv::service
