#include "foundation/backup.h"
#include "foundation/file_index.h"
#include "foundation/format.h"
#include "foundation/function_table.h"
#include "foundation/ids.h"
#include "foundation/job_blank.h"
#include "foundation/measure.h"
#include "foundation/merge_deep.h"
#include "foundation/product.h"
#include "foundation/records_read.h"
#include "foundation/saved_jobs.h"
#include "foundation/settings.h"
#include "foundation/setup_file.h"
#include "foundation/storage_line.h"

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

void addFoundationFunctions(FunctionTable& t) {
  t.add("Measure.parseLength", Measure::parseLength);
  t.add("Format.money", Format::moneyOf);
  t.add("Format.moneyCents", Format::moneyCentsOf);
  t.add("Format.number", Format::numberOf);
  t.add("Format.percent", Format::percentOf);
  t.add("Format.date", Format::dateOf);
  t.add("Format.longDate", Format::longDateOf);

  t.add("Product.constants", Product::constants);
  t.add("Product.storageKeys", Product::storageKeys);
  t.add("Ids.job", Ids::jobOf);
  t.add("Ids.project", Ids::projectOf);
  t.add("Ids.install", Ids::installOf);

  t.add("Records.mergeDeep", mergeDeepOf);
  t.add("Records.defaultSettings", defaultSettingsOf);
  t.add("Records.settingsFrom", settingsFromOf);
  t.add("Records.commonBlank", Records::commonBlankOf);
  t.add("Records.blankJob", Records::blankJobOf);
  t.add("Records.completeJob", Records::completeJobOf);
  t.add("Records.completeJobs", Records::completeJobsOf);
  t.add("Records.readProjects", Records::readProjectsOf);
  t.add("Records.readAll", Records::readAll);
  t.add("Records.readJobsText", Records::readJobsText);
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
