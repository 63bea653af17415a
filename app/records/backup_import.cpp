#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "foundation/base64.h"
#include "foundation/ids.h"
#include "foundation/json_text.h"
#include "foundation/moment.h"
#include "foundation/product.h"
#include "foundation/record_field.h"
#include "foundation/refusal.h"
#include "records/backup.h"
#include "records/device_local.h"
#include "records/file_index.h"
#include "records/invoice_counter.h"
#include "records/records_read.h"
#include "records/settings.h"

namespace qv::Backup {
namespace {

constexpr const char* kNotABackup = "That isn't a backup from this app. Use the whole backup file or text.";

Json refused(const std::string& error) {
  return {{"ok", false}, {"error", error}};
}

// The backup record, or the sentence that refuses the text.
struct Reading {
  std::optional<Json> backup;
  std::string error;
};

Reading readBackup(const Json& text) {
  if (!text.is_string()) return {std::nullopt, kNotABackup};
  const std::string& s = text.get_ref<const std::string&>();
  if (std::string tooLarge = importRefusal(static_cast<double>(s.size())); !tooLarge.empty()) {
    return {std::nullopt, std::move(tooLarge)};
  }
  JsonRead read = readJson(s);
  if (!read.value || !field(*read.value, "jobs").is_array()) return {std::nullopt, kNotABackup};
  // Another application's file may hold a `jobs` list too; its records are
  // not ours to read. A backup written by hand, naming no application, is.
  const Json* app = findField(*read.value, "app");
  if (app && *app != Product::kName) return {std::nullopt, kNotABackup};
  return {std::move(read.value), {}};
}

struct Counts {
  int added = 0;
  int updated = 0;
  int skipped = 0;
};

bool hasOwnId(const Json& record) {
  return !fieldText(record, "id").empty();
}

// Adds each incoming record whose id is new; replaces the one with the same
// id only when the incoming `updated` is later (as text). A record without
// an id of its own can't be matched to anything: it comes in under a new id
// that no record here or in the backup carries, so it never takes the place
// of another. `complete` makes an incoming record whole once it has its id.
void mergeList(Json& list, Json& incoming, Counts& counts, const std::function<std::string()>& freshId,
               const std::function<Json(Json)>& complete) {
  std::unordered_map<std::string, size_t> at;
  for (size_t i = 0; i < list.size(); ++i) {
    if (hasOwnId(list[i])) at.emplace(fieldText(list[i], "id"), i);
  }
  std::unordered_set<std::string> claimed;
  for (const Json& r : incoming) {
    if (hasOwnId(r)) claimed.insert(fieldText(r, "id"));
  }
  for (Json& r : incoming) {
    if (!r.is_object()) {
      ++counts.skipped;
      continue;
    }
    if (!hasOwnId(r)) {
      std::string id = freshId();
      while (at.count(id) || claimed.count(id)) id = freshId();
      claimed.insert(id);
      r["id"] = id;
    }
    Json record = complete(std::move(r));
    const std::string id = fieldText(record, "id");
    const auto it = at.find(id);
    if (it == at.end()) {
      at.emplace(id, list.size());
      list.push_back(std::move(record));
      ++counts.added;
    } else if (fieldText(record, "updated") > fieldText(list[it->second], "updated")) {
      list[it->second] = std::move(record);
      ++counts.updated;
    }
  }
}

// Whether a backup's file entry can be kept: an id that may name a stored
// item, bytes as base64 text and a type the application shows.
bool takesFile(const std::string& id, const Json& entry) {
  if (!Files::validId(id) || !entry.is_object()) return false;
  const Json& data = field(entry, "data");
  return data.is_string() && isBase64(data.get_ref<const std::string&>()) &&
         Files::knownType(field(entry, "type"));
}

std::string message(const Counts& counts) {
  std::string out =
      "Imported: " + std::to_string(counts.added) + " new, " + std::to_string(counts.updated) + " updated";
  if (counts.skipped > 0) out += ", " + std::to_string(counts.skipped) + " skipped";
  return out + ".";
}

}  // namespace

std::string importRefusal(double size) {
  if (!(size > kImportAtMost)) return {};
  return "That backup is too large to import here: a backup may be at most 200 MB.";
}

Json importRefusalOf(const Json& size) {
  if (!size.is_number()) throw Refusal(Sentence::fileSizeNotANumber);
  return importRefusal(size.get<double>());
}

Json check(const Json& text) {
  const Reading read = readBackup(text);
  if (!read.backup) return refused(read.error);
  Json ask = nullptr;
  if (field(*read.backup, "settings").is_object()) {
    ask = {{"message", "Also replace this browser's settings with the ones in the backup?"},
           {"yes", "Replace settings"},
           {"no", "Keep mine"}};
  }
  return {{"ok", true}, {"ask", std::move(ask)}};
}

Json merge(const Json& text, const Json& current, const Json& replaceSettings, const Json& env) {
  Reading read = readBackup(text);
  if (!read.backup) return refused(read.error);
  Json& backup = *read.backup;
  Moment m = Moment::from(env);
  Counts counts;

  Json jobs = Records::completeJobs(listOf(field(current, "jobs")), m);
  mergeList(
      jobs, backup["jobs"], counts, [&m] { return Ids::job(m); },
      [&m](Json job) { return Records::completeJob(std::move(job), m); });
  Json projects = Records::readProjects(listOf(field(current, "projects")));
  Json incomingProjects = listOf(field(backup, "projects"));
  // A project id is the time alone: a second one made in the same call
  // takes random characters after it.
  mergeList(
      projects, incomingProjects, counts,
      [&m, first = true]() mutable {
        std::string id = Ids::project(m);
        if (!first) id += m.randomBase36(4);
        first = false;
        return id;
      },
      [](Json project) { return project; });

  const Json& currentFiles = field(current, "files");
  Json index = currentFiles.is_object() ? currentFiles : Json::object();
  Json fileData = Json::object();
  Json blobs = field(current, "blobs");
  const Json& files = field(backup, "files");
  if (files.is_object()) {
    for (auto it = files.begin(); it != files.end(); ++it) {
      // An id already indexed names the same bytes, which are here.
      if (findField(index, it.key())) continue;
      if (!takesFile(it.key(), it.value())) {
        ++counts.skipped;
        continue;
      }
      Json details = Files::details(it.value());
      details["id"] = it.key();
      index[it.key()] = Files::details(details);
      fileData[it.key()] = field(it.value(), "data");
      Files::markFull(blobs, it.key());
    }
  }

  const Json& saved = field(backup, "settings");
  Json settings = replaceSettings == true && saved.is_object()
                      ? Records::withInvoiceCounter(Records::withDeviceLocal(Records::settingsFrom(saved),
                                                                             field(current, "settings")),
                                                    field(current, "settings"))
                      : Records::settingsFrom(field(current, "settings"));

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
  out["skipped"] = counts.skipped;
  out["message"] = message(counts);
  return out;
}

}  // namespace qv::Backup
