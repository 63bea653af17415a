/*
 * Fills the update source from the QV_UPDATE_FOLDER, QV_UPDATE_KEY_X and QV_UPDATE_KEY_Y values
 * supplied at build time.
 */
#include "update/update_source.h"

namespace qv::host {

UpdateSource UpdateSource::builtIn() {
  return {QV_UPDATE_FOLDER, QV_UPDATE_KEY_X, QV_UPDATE_KEY_Y};
}

}  // namespace qv::host
