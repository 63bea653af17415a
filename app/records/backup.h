#pragma once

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

// Reading a backup (text): {ok: false, error} when it isn't one, else
// {ok: true, ask} where ask is the settings question ({message, yes, no})
// or null when the backup carries no settings.
Json check(const Json& text);
// The records after importing a backup, computed whole before anything is
// saved. current: {settings, jobs, projects, files, blobs: the photo-storage
// state}. Gives {ok, error} or {ok: true, settings, jobs, projects, files,
// fileData, blobs, added, updated, message}; fileData holds the bytes of the
// files taken, by id, and blobs marks each of them as here in full.
Json merge(const Json& text, const Json& current, const Json& replaceSettings, const Json& env);

}  // namespace qv::Backup
