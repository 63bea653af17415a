/*
 * Gives the settings set-up leaves or restarts from: a non-object becomes an empty object, then
 * setupDone is set.
 */
#include "records/settings_shapes.h"
#include "shell/shell.h"

namespace qv::Shell {

Json finishSetup(const Json& settings) {
  Json s = settings.is_object() ? settings : Json::object();
  Records::markNewTradesSeen(s);
  s["setupDone"] = true;
  return s;
}

Json setupAgain(const Json& settings) {
  Json s = settings.is_object() ? settings : Json::object();
  s["setupDone"] = false;
  return s;
}

}  // namespace qv::Shell
