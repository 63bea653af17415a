#include <string>
#include <unordered_map>

#include "foundation/shell.h"
#include "foundation/shell_util.h"

namespace qv::Shell {
namespace {

// The job and project lists the home screen draws from, kept in the core so
// that a search keystroke carries only the query. Jobs keep the order they
// were first told in; a changed job replaces itself in place.
struct Kept {
  Json data = {{"jobs", Json::array()}, {"projects", Json::array()}};
  std::unordered_map<std::string, size_t> at;

  void reindex() {
    at.clear();
    const Json& jobs = data["jobs"];
    for (size_t i = 0; i < jobs.size(); ++i) at[field(jobs[i], "id")] = i;
  }
};

Kept& kept() {
  static Kept k;
  return k;
}

}  // namespace

Json keepLibrary(const Json& change) {
  Kept& k = kept();
  Json& jobs = k.data["jobs"];
  const Json& drop = qv::field(change, "drop");
  if (drop.is_array() && !drop.empty()) {
    std::unordered_map<std::string, bool> gone;
    for (const Json& id : drop) gone[text(id)] = true;
    Json left = Json::array();
    for (Json& j : jobs) {
      if (!gone.count(field(j, "id"))) left.push_back(std::move(j));
    }
    jobs = std::move(left);
    k.reindex();
  }
  const Json& put = qv::field(change, "put");
  if (put.is_array()) {
    for (const Json& j : put) {
      if (!j.is_object()) continue;
      const std::string id = field(j, "id");
      const auto found = k.at.find(id);
      if (found != k.at.end()) {
        jobs[found->second] = j;
      } else {
        k.at[id] = jobs.size();
        jobs.push_back(j);
      }
    }
  }
  const Json& projects = qv::field(change, "projects");
  if (projects.is_array()) k.data["projects"] = projects;
  return {{"jobs", jobs.size()}, {"projects", k.data["projects"].size()}};
}

Json keptLibrary(const Json& query, const Json& env) {
  return library(kept().data, query, env);
}

}  // namespace qv::Shell
