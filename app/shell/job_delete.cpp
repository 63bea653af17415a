/*
 * Deletes jobs and projects from a data snapshot and returns new lists; the input is never edited.
 * deleteJobs filters jobs by id, prunes those ids from project scope lists and schedules, removes
 * projects emptied that way, and names the rest that lost a scope for rebalancing. deleteProjects
 * removes projects and either drops their scope jobs or unlinks them as standalone jobs. Both
 * gather every removed record for dropUnusedFiles, which trims the file index to what kept jobs,
 * projects and templates still reference. deleteSelection runs project deletion first, then job
 * deletion on its result, and recomputes the combined counts and notice.
 */
#include <algorithm>
#include <string>
#include <unordered_set>

#include "foundation/record_field.h"
#include "shell/shell.h"

namespace qv::Shell {
namespace {

// Ids are compared as text, so a non-array argument yields an empty set and nothing is deleted.
std::unordered_set<std::string> idSet(const Json& ids) {
  std::unordered_set<std::string> s;
  if (ids.is_array()) {
    for (const Json& id : ids) s.insert(textOf(id));
  }
  return s;
}

// Out of its project a scope prices on its own again.
void unlink(Json& job) {
  job.erase("projectId");
  job.erase("shareHaul");
  if (Json* answers = findField(job, "answers"); answers && answers->is_object()) answers->erase("addon");
}

// An entry in "files" may be an object carrying an id or a bare id; empty ids are skipped.
void filesOf(const Json& record, std::unordered_set<std::string>& into) {
  for (const Json& f : listOf(field(record, "files"))) {
    const std::string& id = f.is_object() ? fieldText(f, "id") : textOf(f);
    if (!id.empty()) into.insert(id);
  }
}

// The attached files only the removed records used leave the index; the
// browser deletes their bytes ("file:" + id) by the ids in `dropFiles`.
// Templates keep files too, so what one of them uses stays.
void dropUnusedFiles(const Json& data, const Json& removed, Json& out) {
  // Needs out["jobs"] and out["projects"] already filled: a file is dropped only if a removed
  // record used it and no kept job, project or template does.
  std::unordered_set<std::string> theirs;
  for (const Json& r : removed) filesOf(r, theirs);
  std::unordered_set<std::string> used;
  for (const char* list : {"jobs", "projects"}) {
    for (const Json& r : out[list]) filesOf(r, used);
  }
  const Json& templates = field(data, "templates");
  if (templates.is_array() || templates.is_object()) {
    for (const Json& t : templates) filesOf(t, used);
  }
  const Json& files = field(data, "files");
  // A missing or non-object index becomes an empty object, so "files" in the result is always an
  // object.
  Json index = files.is_object() ? files : Json::object();
  Json dropped = Json::array();
  for (const std::string& id : theirs) {
    if (used.count(id)) continue;
    index.erase(id);
    dropped.push_back(id);
  }
  // Sorted because unordered_set iteration order is unspecified, giving dropFiles a repeatable
  // order.
  std::sort(dropped.begin(), dropped.end());
  out["files"] = std::move(index);
  out["dropFiles"] = std::move(dropped);
}

// Either count may be zero: gone(0, 1) yields only the project part with no " and ", and gone(0,
// 0) yields an empty string.
std::string gone(int jobs, int projects) {
  std::string s;
  if (jobs) s = count(jobs, "job");
  if (projects) s += (s.empty() ? "" : " and ") + count(projects, "project");
  return s;
}

}  // namespace

// Removes the jobs, takes them out of every project that lists them, and
// removes a project left without scopes; the projects that lost a scope but
// keep others are handed back to be re-balanced. data: {jobs, projects,
// files: the file index, templates}.
Json deleteJobs(const Json& data, const Json& ids) {
  const auto drop = idSet(ids);
  Json jobs = Json::array();
  Json removed = Json::array();
  // Non-object entries are always kept, since they have no id to match.
  for (const Json& j : listOf(field(data, "jobs"))) {
    if (j.is_object() && drop.count(fieldText(j, "id")))
      removed.push_back(j);
    else
      jobs.push_back(j);
  }
  // Taken before emptied projects are appended to `removed`, which also feeds file cleanup.
  const int removedJobs = static_cast<int>(removed.size());
  Json projects = Json::array();
  Json rebalance = Json::array();
  Json removedProjects = Json::array();
  // Each project is copied so its scopes and schedule can be edited before it goes into the
  // result.
  for (Json p : listOf(field(data, "projects"))) {
    Json* scopes = findField(p, "scopes");
    // Projects with no scopes array pass through unchanged and are never removed.
    if (!scopes || !scopes->is_array()) {
      projects.push_back(std::move(p));
      continue;
    }
    Json kept = Json::array();
    for (const Json& s : *scopes) {
      if (!drop.count(textOf(s))) kept.push_back(s);
    }
    // A project whose scope list was already empty has lost == false and stays; only one emptied
    // by this deletion is removed.
    const bool lost = kept.size() != scopes->size();
    *scopes = kept;
    if (lost && kept.empty()) {
      removedProjects.push_back(fieldText(p, "id"));
      removed.push_back(std::move(p));
      continue;
    }
    if (lost) {
      // Erases schedule entries for every deleted id, not only those that were this project's
      // scopes.
      if (Json* sched = findField(p, "sched"); sched && sched->is_object()) {
        for (const auto& id : drop) sched->erase(id);
      }
      rebalance.push_back(fieldText(p, "id"));
    }
    projects.push_back(std::move(p));
  }
  std::string notice = removedJobs == 1 ? "Job deleted." : "Deleted " + gone(removedJobs, 0) + ".";
  if (removedJobs == 1 && !removedProjects.empty()) {
    notice = "Job deleted. It was the project's last scope, so the empty project was removed too.";
  }
  Json out = {{"jobs", jobs},
              {"projects", projects},
              {"rebalance", rebalance},
              {"removedProjects", removedProjects},
              {"notice", notice}};
  // Must come after `out` holds the kept jobs and projects, which are read to decide what is still
  // used.
  dropUnusedFiles(data, removed, out);
  return out;
}

// Projects go; their scopes go with them, or stay as separate jobs.
Json deleteProjects(const Json& data, const Json& ids, const Json& keepScopes) {
  const auto drop = idSet(ids);
  // With keepScopes truthy, the scopes of removed projects are unlinked and kept instead of
  // deleted.
  const bool keep = truthy(keepScopes);
  std::unordered_set<std::string> scopes;
  Json projects = Json::array();
  Json removedRecords = Json::array();
  int removed = 0;
  for (const Json& p : listOf(field(data, "projects"))) {
    if (p.is_object() && drop.count(fieldText(p, "id"))) {
      ++removed;
      removedRecords.push_back(p);
      // Scope ids of all removed projects are collected before the jobs pass, which then matches
      // jobs against them.
      for (const Json& s : field(p, "scopes")) scopes.insert(textOf(s));
    } else {
      projects.push_back(p);
    }
  }
  Json jobs = Json::array();
  int scopeCount = 0;
  for (Json j : listOf(field(data, "jobs"))) {
    if (!j.is_object() || !scopes.count(fieldText(j, "id"))) {
      jobs.push_back(std::move(j));
      continue;
    }
    ++scopeCount;
    if (keep) {
      unlink(j);
      jobs.push_back(std::move(j));
    } else {
      removedRecords.push_back(std::move(j));
    }
  }
  // Kept scopes are not counted as deleted: one project with two kept scopes gives "Deleted " +
  // gone(0, 1) + "." followed by the kept-scopes sentence.
  std::string notice = "Deleted " + gone(keep ? 0 : scopeCount, removed) + ".";
  if (keep && scopeCount) notice += " " + count(scopeCount, "scope") + " kept as separate jobs.";
  Json out = {{"jobs", jobs}, {"projects", projects}, {"scopes", scopeCount}, {"notice", notice}};
  dropUnusedFiles(data, removedRecords, out);
  return out;
}

Json deleteSelection(const Json& data, const Json& jobIds, const Json& projectIds, const Json& keepScopes) {
  const Json first = deleteProjects(data, projectIds, keepScopes);
  // The rest of data, such as templates, carries over, but jobs, projects and files come from the
  // project pass, so the job pass starts from the already trimmed index.
  Json rest = data.is_object() ? data : Json::object();
  for (const char* key : {"jobs", "projects", "files"}) rest[key] = first[key];
  Json out = deleteJobs(rest, jobIds);
  const bool keep = truthy(keepScopes);
  const int scopes = first["scopes"].get<int>();
  // Example: 5 jobs, and a project with 2 scopes deleted without keep, leave 3; deleteJobs then
  // removes 1, so 3 − 2 = 1, plus 2 scopes = 3 jobs deleted.
  const int jobs = static_cast<int>(first["jobs"].size() - out["jobs"].size()) + (keep ? 0 : scopes);
  // Projects removed directly, plus those the job pass emptied of their last scope.
  const int projects = static_cast<int>(listOf(field(data, "projects")).size() - first["projects"].size() +
                                        out["removedProjects"].size());
  std::string notice = "Deleted " + gone(jobs, projects) + ".";
  if (keep && scopes) notice += " " + count(scopes, "scope") + " kept as separate jobs.";
  out["notice"] = notice;
  // The two passes' dropped files are merged and sorted again.
  for (const Json& id : first["dropFiles"]) out["dropFiles"].push_back(id);
  std::sort(out["dropFiles"].begin(), out["dropFiles"].end());
  return out;
}

}  // namespace qv::Shell
