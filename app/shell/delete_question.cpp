/*
 * Builds the confirmation shown before select mode deletes jobs and projects. With no projects
 * chosen it returns an ask/yes pair. With projects it returns a title, an explanation and choices,
 * and adds a keep-the-scopes choice when any chosen project has scopes.
 */
#include <string>
#include <unordered_set>

#include "foundation/record_field.h"
#include "shell/shell.h"

namespace qv::Shell {

// What select mode asks before deleting: with projects one question whose
// choices say what happens to their scopes; jobs alone a plain yes or no.
Json deleteQuestion(const Json& projects, const Json& jobIds, const Json& projectIds) {
  // The set removes repeated project ids, so nProjects counts distinct ids; the job count takes
  // jobIds as given.
  std::unordered_set<std::string> chosen;
  if (projectIds.is_array()) {
    for (const Json& id : projectIds) chosen.insert(textOf(id));
  }
  const size_t jobs = jobIds.is_array() ? jobIds.size() : 0;
  const size_t nProjects = chosen.size();
  if (nProjects == 0) {
    // 1 gives "this job", 3 gives "3 jobs".
    const std::string what = jobs == 1 ? "this job" : count(static_cast<double>(jobs), "job");
    return {{"ask", "Delete " + what + "? This can't be undone."}, {"yes", "Delete"}};
  }
  bool scoped = false;
  if (projects.is_array()) {
    for (const Json& p : projects) {
      // Only chosen projects are inspected; one with a non-empty scopes list is enough to offer
      // both choices.
      if (!p.is_object() || !chosen.count(fieldText(p, "id"))) continue;
      const Json& scopes = field(p, "scopes");
      if (scopes.is_array() && !scopes.empty()) scoped = true;
    }
  }
  std::string what = nProjects == 1 ? "the project" : count(static_cast<double>(nProjects), "project");
  if (jobs) what += " and " + count(static_cast<double>(jobs), "job");
  // Two projects and one job give "Delete 2 projects and 1 job?".
  const std::string title = nProjects == 1 && !jobs ? "Delete the project?" : "Delete " + what + "?";
  Json choices = Json::array();
  if (scoped) {
    choices.push_back({{"label", nProjects == 1 ? "Delete the project and all its scopes"
                                                : "Delete the projects and all their scopes"},
                       {"value", "all"}});
    choices.push_back({{"label", "Keep the scopes as separate jobs"}, {"value", "keep"}});
  } else {
    choices.push_back({{"label", "Delete " + what}, {"value", "all"}});
  }
  return {{"title", title}, {"explain", "This can't be undone."}, {"choices", std::move(choices)}};
}

}  // namespace qv::Shell
