// The update source of quorvane_testkey, the host build the process tests
// install updates into. Its key is the test key whose private half lies
// beside this file (update_test_key.pem), so anyone may sign for it: that is
// why this build alone takes its update folder from the environment
// (QV_HOST_UPDATE_FOLDER, a loopback address the test serves), and why it is
// never shipped. The release host has its folder and key built in and reads
// neither from the environment.
#include "platform/platform.h"
#include "update/update_source.h"

namespace qv::host {

UpdateSource UpdateSource::builtIn() {
  return {platform::envText("QV_HOST_UPDATE_FOLDER"), "5IILeqr7bZEm0X5cLUlfXQIsLEx6Yq_C0BuuIvUd6z8",
          "3ehtgmeRevbD6y4iBtU2rFHPVHTqeS0kJPin7IT4pFc"};
}

}  // namespace qv::host
