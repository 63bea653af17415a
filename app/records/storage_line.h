#pragma once

#include <string>

#include "foundation/json.h"

namespace qv::Records {

// The storage line of the home screen: what is saved on this device and how
// much room it takes. counts: {jobs, projects}; info: the store's info()
// ({moved, localChars, idbChars}).
std::string storageLine(const Json& counts, const Json& info);

}  // namespace qv::Records
