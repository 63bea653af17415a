/*
 * Copies each device-local field from this device's settings over the arrived settings, erasing
 * any field this device lacks.
 */
#include "records/device_local.h"

#include "foundation/record_field.h"
#include "records/settings.h"

namespace qv::Records {

Json withDeviceLocal(Json arrived, const Json& here) {
  const Json own = settingsFrom(here);
  for (const char* key : kDeviceLocal) {
    if (const Json* value = findField(own, key)) {
      arrived[key] = *value;
    } else {
      arrived.erase(key);
    }
  }
  return arrived;
}

}  // namespace qv::Records
