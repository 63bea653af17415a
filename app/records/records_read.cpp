/*
 * Turns saved records into complete ones. Each job is merged over the blank for its trade, and
 * list entries that are not objects are dropped. readAll puts settings, jobs and projects through
 * this in one call and makes an install id when the settings have none. The Of forms build a
 * Moment from the clock record and pass it to the same code.
 */
#include "records/records_read.h"

#include <string>

#include "foundation/ids.h"
#include "foundation/record_field.h"
#include "records/job_blank.h"
#include "records/merge_deep.h"
#include "records/settings.h"

namespace qv::Records {
namespace {

std::string tradeOf(const Json& job) {
  const std::string& trade = fieldText(job, "trade");
  // An empty trade falls back to exterior, so a job naming no trade gets the exterior blank.
  return trade.empty() ? "exterior" : trade;
}

}  // namespace

Json completeJob(Json job, Moment& m) {
  if (!job.is_object()) return nullptr;
  const Json blank = commonBlank(tradeOf(job), m);
  // The saved job is the extra side of the merge, so its values win over the blank's.
  return mergeDeep(blank, std::move(job));
}

Json completeJobs(Json jobs, Moment& m) {
  Json out = Json::array();
  if (!jobs.is_array()) return out;
  for (Json& job : jobs) {
    // Non-objects are skipped here, so completeJob's null result never reaches the list.
    if (job.is_object()) out.push_back(completeJob(std::move(job), m));
  }
  return out;
}

Json readProjects(Json projects) {
  Json out = Json::array();
  if (!projects.is_array()) return out;
  for (Json& p : projects) {
    if (p.is_object()) out.push_back(std::move(p));
  }
  return out;
}

Json readAll(const Json& saved, const Json& env) {
  Moment m = Moment::from(env);
  Json settings = settingsFrom(field(saved, "settings"));
  bool changed = false;
  // A new id is made only when the saved one is empty, so reading the saved settings again keeps
  // the id and reports no change.
  if (fieldText(settings, "installId").empty()) {
    settings["installId"] = Ids::install(m);
    changed = true;
  }
  Json out = Json::object();
  out["settings"] = std::move(settings);
  out["jobs"] = completeJobs(field(saved, "jobs"), m);
  out["projects"] = readProjects(field(saved, "projects"));
  out["settingsChanged"] = changed;
  return out;
}

Json completeJobOf(const Json& job, const Json& env) {
  Moment m = Moment::from(env);
  return completeJob(job, m);
}

Json completeJobsOf(const Json& jobs, const Json& env) {
  Moment m = Moment::from(env);
  return completeJobs(jobs, m);
}

}  // namespace qv::Records
