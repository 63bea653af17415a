#include "foundation/function_table.h"
#include "records/backup.h"
#include "records/file_index.h"
#include "records/job_blank.h"
#include "records/merge_deep.h"
#include "records/records_read.h"
#include "records/settings.h"
#include "records/setup_file.h"
#include "records/storage_line.h"

namespace qv {
namespace {

Json mergeDeepOf(const Json& base, const Json& extra) {
  return Records::mergeDeep(base, extra);
}
Json defaultSettingsOf() {
  return Records::defaultSettings();
}
Json settingsFromOf(const Json& saved) {
  return Records::settingsFrom(saved);
}

}  // namespace

// The saved job list's start-up read keeps its jobs for the home library,
// so "Records.readJobsText" is listed with the shell's functions.
void addRecordsFunctions(FunctionTable& t) {
  t.add("Records.mergeDeep", mergeDeepOf);
  t.add("Records.defaultSettings", defaultSettingsOf);
  t.add("Records.settingsFrom", settingsFromOf);
  t.add("Records.commonBlank", Records::commonBlankOf);
  t.add("Records.blankJob", Records::blankJobOf);
  t.add("Records.completeJob", Records::completeJobOf);
  t.add("Records.completeJobs", Records::completeJobsOf);
  t.add("Records.readProjects", Records::readProjectsOf);
  t.add("Records.readAll", Records::readAll);
  t.add("Records.storageLine", Records::storageLineOf);

  t.add("Files.details", Files::detailsOf);
  t.add("Files.describe", Files::describe);
  t.add("Files.sum", Files::sumOf);
  t.add("Files.validId", Files::validIdOf);
  t.add("Files.addRefusal", Files::addRefusalOf);

  t.add("Backup.file", Backup::file);
  t.add("Backup.selectionPlan", Backup::selectionPlan);
  t.add("Backup.selectionFile", Backup::selectionFile);
  t.add("Backup.jobDataFile", Backup::jobDataFile);
  t.add("Backup.check", Backup::check);
  t.add("Backup.merge", Backup::merge);
  t.add("Setup.file", Setup::file);
  t.add("Setup.load", Setup::load);
  t.add("Setup.atStart", Setup::atStart);
}

}  // namespace qv
