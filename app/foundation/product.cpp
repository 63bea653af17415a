/*
 * Builds the application tag, prefixed storage keys and two JSON tables from the build-time
 * constants in the header. The storage table passes each name through key(), so every entry shares
 * one prefix.
 */
#include "foundation/product.h"

namespace qv::Product {

std::string tag() {
  return std::string(kName) + " " + kVersion;
}

std::string key(const std::string& name) {
  return std::string(kStorageKey) + "." + name;
}

// The prevailing flag sits in a nested features object rather than at the top level.
Json constants() {
  return Json{{"name", kName},
              {"tagline", kTagline},
              {"version", kVersion},
              {"storageKey", kStorageKey},
              {"dataEndpoint", kDataEndpoint},
              {"serviceBase", kServiceBase},
              {"features", {{"prevailing", kPrevailing}}}};
}

// Every value but filePrefix goes through key(); "file:" stays unprefixed.
Json storageKeys() {
  return Json{{"jobs", key("jobs.v1")},
              {"projects", key("projects.v1")},
              {"settings", key("settings.v1")},
              {"files", key("files.v1")},
              {"blobs", key("blobs.v1")},
              {"share", key("share.v1")},
              {"moveList", key("idb.v1")},
              {"libFilter", key("libfilter")},
              {"filePrefix", "file:"},
              {"jobsDeleted", key("jobs.deleted.v1")},
              {"jobsUnreadable", key("jobs.unreadable.v1")}};
}

}  // namespace qv::Product
