/*
 * Writes the three export files: the full backup, the backup of selected jobs and projects, and
 * the job-data file. Each one gets a dated file name and an exported time from the same Moment.
 * The two backups carry the product name, which an import later requires. File bytes travel only
 * for ids whose base64 data is on this device, and a selection export first builds a plan of
 * records and file ids, then turns that plan into a file.
 */
#include <string>
#include <unordered_set>

#include "foundation/moment.h"
#include "foundation/product.h"
#include "foundation/record_field.h"
#include "records/backup.h"

namespace qv::Backup {
namespace {

// The name's date comes from the env's today, while exported is the ISO time of now, so the two
// can fall on different days.
std::string fileName(const char* what, const Moment& m) {
  return std::string(Product::kStorageKey) + "-" + what + "-" + m.today() + ".json";
}

// Index details plus the bytes, for every listed id whose bytes are here.
Json filesWithData(const Json& ids, const Json& index, const Json& fallbackDetails, const Json& data) {
  Json files = Json::object();
  for (const Json& id : ids) {
    if (!id.is_string()) continue;
    const std::string& key = id.get_ref<const std::string&>();
    const Json& bytes = field(data, key.c_str());
    if (!bytes.is_string()) continue;
    const Json& indexed = field(index, key.c_str());
    // Details come from the index first, then from details the caller found on the records, else
    // an empty object; the bytes are then added as data.
    Json entry = indexed.is_object() ? indexed : field(fallbackDetails, key.c_str());
    if (!entry.is_object()) entry = Json::object();
    entry["data"] = bytes;
    files[key] = std::move(entry);
  }
  return files;
}

void addFilesUsed(const Json& record, Json& ids, std::unordered_set<std::string>& seen, Json& details) {
  for (const Json& f : listOf(field(record, "files"))) {
    const Json& id = field(f, "id");
    // The seen set spans all records, so a file used twice is listed once, with the details of its
    // first use.
    if (!id.is_string() || !seen.insert(id.get<std::string>()).second) continue;
    ids.push_back(id);
    details[id.get<std::string>()] = f;
  }
}

}  // namespace

Json file(const Json& records, const Json& data, const Json& env) {
  const Moment m = Moment::from(env);
  Json out = Json::object();
  out["app"] = Product::kName;
  out["exported"] = m.iso();
  out["settings"] = field(records, "settings");
  out["jobs"] = listOf(field(records, "jobs"));
  out["projects"] = listOf(field(records, "projects"));
  const Json& index = field(records, "files");
  Json ids = Json::array();
  if (index.is_object()) {
    // Every indexed id is tried in the index's key order, and filesWithData leaves out those
    // without bytes here.
    for (auto it = index.begin(); it != index.end(); ++it) ids.push_back(it.key());
  }
  Json files = filesWithData(ids, index, Json::object(), data);
  // The files key is written only when at least one file has bytes.
  if (!files.empty()) out["files"] = std::move(files);
  return {{"name", fileName("backup", m)}, {"file", std::move(out)}};
}

Json selectionPlan(const Json& selection, const Json& jobs, const Json& projects) {
  std::unordered_set<std::string> jobIds;
  std::unordered_set<std::string> projectIds;
  for (const Json& id : listOf(field(selection, "jobs"))) {
    if (id.is_string()) jobIds.insert(id.get<std::string>());
  }
  for (const Json& id : listOf(field(selection, "projects"))) {
    if (id.is_string()) projectIds.insert(id.get<std::string>());
  }
  Json plan = {{"jobs", Json::array()},
               {"projects", Json::array()},
               {"fileIds", Json::array()},
               {"fileDetails", Json::object()}};
  std::unordered_set<std::string> seenFiles;
  // Projects go first so that their scopes join the selected job ids before jobs are read; jobs
  // then follow the jobs list order, each once however often it is selected.
  for (const Json& p : listOf(projects)) {
    if (!p.is_object() || !projectIds.count(fieldText(p, "id"))) continue;
    for (const Json& scope : listOf(field(p, "scopes"))) {
      if (scope.is_string()) jobIds.insert(scope.get<std::string>());
    }
    plan["projects"].push_back(p);
  }
  for (const Json& j : listOf(jobs)) {
    if (j.is_object() && jobIds.count(fieldText(j, "id"))) plan["jobs"].push_back(j);
  }
  for (const char* list : {"jobs", "projects"}) {
    for (const Json& r : plan[list]) addFilesUsed(r, plan["fileIds"], seenFiles, plan["fileDetails"]);
  }
  return plan;
}

Json selectionFile(const Json& plan, const Json& index, const Json& data, const Json& env) {
  const Moment m = Moment::from(env);
  Json out = Json::object();
  out["app"] = Product::kName;
  out["exported"] = m.iso();
  out["selection"] = true;
  out["jobs"] = listOf(field(plan, "jobs"));
  out["projects"] = listOf(field(plan, "projects"));
  Json files = filesWithData(listOf(field(plan, "fileIds")), index, field(plan, "fileDetails"), data);
  if (!files.empty()) out["files"] = std::move(files);
  return {{"name", fileName("selected", m)}, {"file", std::move(out)}};
}

Json jobDataFile(const Json& records, const Json& env) {
  const Moment m = Moment::from(env);
  Json out = Json::object();
  out["kind"] = "jobdata";
  // The product tag goes here instead of the name, and import refuses that tag as a backup's app.
  out["app"] = Product::tag();
  out["exported"] = m.iso();
  out["records"] = listOf(records);
  return {{"name", fileName("job-data", m)}, {"file", std::move(out)}};
}

}  // namespace qv::Backup
