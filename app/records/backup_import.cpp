#include <string>
#include <unordered_map>

#include "records/backup.h"
#include "records/file_index.h"
#include "foundation/json_text.h"
#include "foundation/moment.h"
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
  if (!read.value || !read.value->is_object()) return std::nullopt;
  const auto jobs = read.value->find("jobs");
  if (jobs == read.value->end() || !jobs->is_array()) return std::nullopt;
  return std::move(read.value);
}

std::string textOf(const Json& record, const char* key) {
  if (!record.is_object()) return {};
  const auto it = record.find(key);
  return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

struct Counts {
  int added = 0;
  int updated = 0;
};

// Adds each incoming record whose id is new; replaces the one with the same
// id only when the incoming `updated` is later (as text).
void mergeList(Json& list, Json incoming, Counts& counts) {
  std::unordered_map<std::string, size_t> at;
  for (size_t i = 0; i < list.size(); ++i) at.emplace(textOf(list[i], "id"), i);
  for (Json& r : incoming) {
    const std::string id = textOf(r, "id");
    const auto it = at.find(id);
    if (it == at.end()) {
      at.emplace(id, list.size());
      list.push_back(std::move(r));
      ++counts.added;
    } else if (textOf(r, "updated") > textOf(list[it->second], "updated")) {
      list[it->second] = std::move(r);
      ++counts.updated;
    }
  }
}

Json listOf(const Json& o, const char* key) {
  if (!o.is_object()) return Json::array();
  const auto it = o.find(key);
  return it != o.end() && it->is_array() ? *it : Json::array();
}

}  // namespace

Json check(const Json& text) {
  const std::optional<Json> backup = readBackup(text);
  if (!backup) return refused();
  Json ask = nullptr;
  if (backup->contains("settings") && (*backup)["settings"].is_object()) {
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

  Json jobs = Records::completeJobs(listOf(current, "jobs"), m);
  mergeList(jobs, Records::completeJobs(std::move((*backup)["jobs"]), m), counts);
  Json projects = Records::readProjects(listOf(current, "projects"));
  mergeList(projects, Records::readProjects(listOf(*backup, "projects")), counts);

  Json index = current.is_object() && current.contains("files") && current["files"].is_object()
                   ? current["files"]
                   : Json::object();
  Json fileData = Json::object();
  Json blobs = current.is_object() && current.contains("blobs") ? current["blobs"] : Json();
  const auto files = backup->find("files");
  if (files != backup->end() && files->is_object()) {
    for (auto it = files->begin(); it != files->end(); ++it) {
      const Json& entry = it.value();
      const Json id = it.key();
      if (!Files::validId(id) || index.contains(it.key()) || !entry.is_object()) continue;
      if (!entry.contains("data") || !entry["data"].is_string()) continue;
      if (!entry.contains("type") || !Files::knownType(entry["type"])) continue;
      Json details = Files::details(entry);
      details["id"] = id;
      index[it.key()] = Files::details(details);
      fileData[it.key()] = entry["data"];
      Files::markFull(blobs, it.key());
    }
  }

  Json settings = current.is_object() && current.contains("settings") ? current["settings"] : Json();
  if (replaceSettings == true && backup->contains("settings") && (*backup)["settings"].is_object()) {
    // The identity belongs to this device, not to the one the backup came from.
    const Json here =
        settings.is_object() && settings.contains("installId") ? settings["installId"] : Json("");
    settings = Records::settingsFrom((*backup)["settings"]);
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
