#pragma once

#include <string>
#include <string_view>

#include "foundation/json.h"

// Where the account service is: the address in Settings → Account, else the
// one this copy of the app was built with.
namespace qv::Service {

// "" when the address may be stored (blank included: the built-in one is
// used), else the sentence saying why not. Only https:// may leave this
// computer; plain http:// is for a service on this computer alone.
std::string addressRefusal(std::string_view address);
// The address as it is stored: trimmed, without a trailing slash.
std::string addressStored(std::string_view address);
// The address calls go to: the settings' own, else the built-in one; ""
// when neither is set.
std::string addressUsed(const Json& settings);

}  // namespace qv::Service
