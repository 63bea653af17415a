#pragma once

#include <string>

#include "foundation/json.h"

// The backup file, the selection backup and the job-data file, and reading a
// backup back in. A file to save comes back as {name, file}: the file name
// and the record the browser writes with one-space indentation.
namespace qv::Backup {

// records: {settings, jobs, projects, files: the file index}; data: file id →
// base64 bytes of the indexed files whose bytes are on this device.
Json file(const Json& records, const Json& data, const Json& env);

// What a selection backup holds: the selected jobs and every scope of a
// selected project (each once, in list order), the selected projects, and
// the ids of every file those records use.
// selection: {jobs: [ids], projects: [ids]}.
Json selectionPlan(const Json& selection, const Json& jobs, const Json& projects);
// The selection backup of a plan, with the index details and bytes of its files.
Json selectionFile(const Json& plan, const Json& index, const Json& data, const Json& env);

// The job-data file of anonymous job records.
Json jobDataFile(const Json& records, const Json& env);

// A backup to import may be at most this many bytes (200 MiB): reading a
// larger one would take the window's memory before anything could be said.
inline constexpr double kImportAtMost = 200.0 * 1024 * 1024;

// Why a backup of this many bytes can't be imported, as one sentence, or
// empty text when it can. The browser asks before it reads a chosen file.
std::string importRefusal(double size);

// Reading a backup (text): {ok: false, error} when it isn't one (or is one of
// another application's, or too large), else {ok: true, ask} where ask is the
// settings question ({message, yes, no}) or null when the backup carries no
// settings.
Json check(const Json& text);
// The records after importing a backup, computed whole before anything is
// saved. current: {settings, jobs, projects, files, blobs: the photo-storage
// state}. Gives {ok, error} or {ok: true, settings, jobs, projects, files,
// fileData, blobs, added, updated, skipped, message}; fileData holds the
// bytes of the files taken, by id, and blobs marks each of them as here in
// full. A job or project without an id of its own (not text, or empty) comes
// in under a new one; skipped counts the entries that could not be taken.
Json merge(const Json& text, const Json& current, const Json& replaceSettings, const Json& env);

// The table's form, which refuses a size that is not a number.
Json importRefusalOf(const Json& size);

}  // namespace qv::Backup
