/*
 * Registers the records, file, backup and set-up functions under dotted names in a function table,
 * so each one can be called by name.
 */
#include "foundation/function_table.h"
#include "records/backup.h"
#include "records/file_index.h"
#include "records/invoice_counter.h"
#include "records/job_blank.h"
#include "records/job_list_merge.h"
#include "records/merge_deep.h"
#include "records/records_read.h"
#include "records/settings.h"
#include "records/setup_file.h"
#include "records/storage_line.h"

namespace qv {

// The saved job list's start-up read keeps its jobs for the home library,
// so "Records.readJobsText" is listed with the shell's functions.
void addRecordsFunctions(FunctionTable& t) {
  // mergeDeep has two overloads, so the const-reference one is picked by naming its type; the
  // rvalue overload is not registered.
  t.add<Json(const Json&, const Json&)>("Records.mergeDeep", Records::mergeDeep);
  t.add("Records.defaultSettings", Records::defaultSettings);
  t.add("Records.settingsFrom", Records::settingsFrom);
  t.add("Records.withInvoiceCounter", Records::withInvoiceCounter);
  t.add("Records.commonBlank", Records::commonBlankOf);
  t.add("Records.blankJob", Records::blankJobOf);
  // The job completers are registered through their Of forms, which take the clock record and
  // build the Moment themselves.
  t.add("Records.completeJob", Records::completeJobOf);
  t.add("Records.completeJobs", Records::completeJobsOf);
  t.add("Records.readProjects", Records::readProjects);
  t.add("Records.readAll", Records::readAll);
  t.add("Records.storageLine", Records::storageLine);
  // The merge pair used when one window's job list meets another's.
  t.add("Records.mergeJobLists", Records::mergeJobLists);
  t.add("Records.deletedJobIds", Records::deletedJobIds);

  t.add("Files.details", Files::details);
  t.add("Files.describe", Files::describe);
  t.add("Files.sum", Files::sumOf);
  t.add("Files.validId", Files::validId);
  t.add("Files.addRefusal", Files::addRefusalOf);

  t.add("Backup.file", Backup::file);
  t.add("Backup.selectionPlan", Backup::selectionPlan);
  t.add("Backup.selectionFile", Backup::selectionFile);
  t.add("Backup.jobDataFile", Backup::jobDataFile);
  t.add("Backup.check", Backup::check);
  t.add("Backup.merge", Backup::merge);
  t.add("Backup.importRefusal", Backup::importRefusalOf);
  t.add("Setup.file", Setup::file);
  t.add("Setup.load", Setup::load);
  t.add("Setup.atStart", Setup::atStart);
}

}  // namespace qv
