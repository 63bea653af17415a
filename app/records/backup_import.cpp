#include <string>
#include <unordered_map>

#include "foundation/json_text.h"
#include "foundation/moment.h"
#include "foundation/record_field.h"
#include "records/backup.h"
#include "records/file_index.h"
#include "records/records_read.h"
#include "records/settings.h"

namespace qv::Backup {
namespace {

constexpr const char* kNotABackup = "That isn't a backup from this app. Use the whole backup file or text.";

Json refused() {
  return {{"ok", false}, {"error", kNotABackup}};
}

// The backup record, or nothing when the text is not one.
std::optional<Json> readBackup(const Json& text) {
  if (!text.is_string()) return std::nullopt;
  JsonRead read = readJson(text.get_ref<const std::string&>());
  if (!read.value || !field(*read.value, "jobs").is_array()) return std::nullopt;
  return std::move(read.value);
}

struct Counts {
  int added = 0;
  int updated = 0;
};

// Adds each incoming record whose id is new; replaces the one with the same
// id only when the incoming `updated` is later (as text).
void mergeList(Json& list, Json incoming, Counts& counts) {
  std::unordered_map<std::string, size_t> at;
  for (size_t i = 0; i < list.size(); ++i) at.emplace(fieldText(list[i], "id"), i);
  for (Json& r : incoming) {
    const std::string id = fieldText(r, "id");
    const auto it = at.find(id);
    if (it == at.end()) {
      at.emplace(id, list.size());
      list.push_back(std::move(r));
      ++counts.added;
    } else if (fieldText(r, "updated") > fieldText(list[it->second], "updated")) {
      list[it->second] = std::move(r);
      ++counts.updated;
    }
  }
}

}  // namespace

Json check(const Json& text) {
  const std::optional<Json> backup = readBackup(text);
  if (!backup) return refused();
  Json ask = nullptr;
  if (field(*backup, "settings").is_object()) {
    ask = {{"message", "Also replace this browser's settings with the ones in the backup?"},
           {"yes", "Replace settings"},
           {"no", "Keep mine"}};
  }
  return {{"ok", true}, {"ask", std::move(ask)}};
}

Json merge(const Json& text, const Json& current, const Json& replaceSettings, const Json& env) {
  std::optional<Json> backup = readBackup(text);
  if (!backup) return refused();
  Moment m = Moment::from(env);
  Counts counts;

  Json jobs = Records::completeJobs(listOf(field(current, "jobs")), m);
  mergeList(jobs, Records::completeJobs(std::move((*backup)["jobs"]), m), counts);
  Json projects = Records::readProjects(listOf(field(current, "projects")));
  mergeList(projects, Records::readProjects(listOf(field(*backup, "projects"))), counts);

  const Json& currentFiles = field(current, "files");
  Json index = currentFiles.is_object() ? currentFiles : Json::object();
  Json fileData = Json::object();
  Json blobs = field(current, "blobs");
  const Json& files = field(*backup, "files");
  if (files.is_object()) {
    for (auto it = files.begin(); it != files.end(); ++it) {
      const Json& entry = it.value();
      const Json id = it.key();
      if (!Files::validId(id) || findField(index, it.key()) || !entry.is_object()) continue;
      const Json& data = field(entry, "data");
      if (!data.is_string() || !Files::knownType(field(entry, "type"))) continue;
      Json details = Files::details(entry);
      details["id"] = id;
      index[it.key()] = Files::details(details);
      fileData[it.key()] = data;
      Files::markFull(blobs, it.key());
    }
  }

  Json settings = field(current, "settings");
  const Json& saved = field(*backup, "settings");
  if (replaceSettings == true && saved.is_object()) {
    // The identity belongs to this device, not to the one the backup came from.
    const Json* installId = findField(settings, "installId");
    const Json here = installId ? *installId : Json("");
    settings = Records::settingsFrom(saved);
    settings["installId"] = here;
  } else {
    settings = Records::settingsFrom(settings);
  }

  Json out = Json::object();
  out["ok"] = true;
  out["settings"] = std::move(settings);
  out["jobs"] = std::move(jobs);
  out["projects"] = std::move(projects);
  out["files"] = std::move(index);
  out["fileData"] = std::move(fileData);
  out["blobs"] = std::move(blobs);
  out["added"] = counts.added;
  out["updated"] = counts.updated;
  out["message"] =
      "Imported: " + std::to_string(counts.added) + " new, " + std::to_string(counts.updated) + " updated.";
  return out;
}

}  // namespace qv::Backup
