#include "records/settings_shapes.h"
#include "shell/shell.h"

namespace qv::Shell {

Json finishSetup(const Json& settings) {
  Json s = settings.is_object() ? settings : Json::object();
  Records::markNewTradesSeen(s);
  s["setupDone"] = true;
  return s;
}

}  // namespace qv::Shell
