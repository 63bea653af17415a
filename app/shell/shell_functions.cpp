/*
 * Fills the function table with the shell's rules, each entry a dotted name bound to one Shell
 * function, so callers reach them by name. Records.readJobsText is the one entry under another
 * prefix, though it too points at a Shell function. The settings functions join the same table
 * last, through their own routine.
 */
#include "foundation/function_table.h"
#include "pricing/summary_bar.h"
#include "shell/library_kept.h"
#include "shell/shell.h"

namespace qv {

// Declared ahead of its use so addShellFunctions can hand the same table on to it.
void addSettingsFunctions(FunctionTable& t);

void addShellFunctions(FunctionTable& t) {
  t.add("Records.readJobsText", Shell::readJobsText);
  t.add("Shell.route", Shell::route);
  t.add("Shell.jobRoute", Shell::jobRoute);
  t.add("Shell.stepsFor", Shell::stepsFor);
  t.add("Shell.firstMeasureStep", Shell::firstMeasureStep);
  t.add("Shell.jobStatus", Shell::jobStatus);
  t.add("Shell.projectStatus", Shell::projectStatus);
  t.add("Shell.searchMatches", Shell::searchMatchesOf);
  t.add("Shell.since", Shell::since);
  t.add("Shell.library", Shell::library);
  t.add("Shell.keepLibrary", Shell::keepLibrary);
  t.add("Shell.keptLibrary", Shell::keptLibrary);
  t.add("Shell.keptPrices", Shell::keptPrices);
  t.add("Shell.selectionCsv", Shell::selectionCsv);
  t.add("Shell.duplicateJob", Shell::duplicateJob);
  t.add("Shell.duplicateProject", Shell::duplicateProject);
  t.add("Shell.deleteJobs", Shell::deleteJobs);
  t.add("Shell.deleteProjects", Shell::deleteProjects);
  t.add("Shell.deleteSelection", Shell::deleteSelection);
  t.add("Shell.deleteQuestion", Shell::deleteQuestion);
  t.add("Shell.fieldValue", Shell::fieldValue);
  t.add("Shell.summaryBar", Shell::summaryBar);
  t.add("Shell.applyTargetMargin", Shell::applyTargetMargin);
  t.add("Shell.finishSetup", Shell::finishSetup);
  t.add("Shell.setupAgain", Shell::setupAgain);
  t.add("Shell.offeredTrades", Shell::offeredTrades);
  t.add("Shell.disclaimer", Shell::disclaimer);
  t.add("Shell.termsAcceptance", Shell::termsAcceptance);
  t.add("Shell.sampleJob", Shell::sampleJob);
  t.add("Shell.noticeMs", Shell::noticeMs);
  t.add("Shell.logoSize", Shell::logoSize);
  // Called after every shell entry is added, so the settings names come last in the table.
  addSettingsFunctions(t);
}

}  // namespace qv
