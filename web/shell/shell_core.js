// The shell's rules, from the core: routes, steps, the library, the card
// texts, the CSV of selected jobs, duplicating and deleting, field values,
// the size a logo is kept at, the disclaimer and the end of set-up.
import { Core } from "../foundation/core.js";

export const Shell = {
  route: Core.fn("Shell.route"),
  jobRoute: Core.fn("Shell.jobRoute"),
  stepsFor: Core.fn("Shell.stepsFor"),
  firstMeasureStep: Core.fn("Shell.firstMeasureStep"),
  keepLibrary: Core.fn("Shell.keepLibrary"),
  keptLibrary: Core.fn("Shell.keptLibrary"),
  keptPrices: Core.fn("Shell.keptPrices"),
  selectionCsv: Core.fn("Shell.selectionCsv"),
  duplicateJob: Core.fn("Shell.duplicateJob"),
  duplicateProject: Core.fn("Shell.duplicateProject"),
  deleteJobs: Core.fn("Shell.deleteJobs"),
  deleteSelection: Core.fn("Shell.deleteSelection"),
  deleteQuestion: Core.fn("Shell.deleteQuestion"),
  fieldValue: Core.fn("Shell.fieldValue"),
  summaryBar: Core.fn("Shell.summaryBar"),
  applyTargetMargin: Core.fn("Shell.applyTargetMargin"),
  finishSetup: Core.fn("Shell.finishSetup"),
  setupAgain: Core.fn("Shell.setupAgain"),
  offeredTrades: Core.fn("Shell.offeredTrades"),
  disclaimer: Core.fn("Shell.disclaimer"),
  termsAcceptance: Core.fn("Shell.termsAcceptance"),
  sampleJob: Core.fn("Shell.sampleJob"),
  logoSize: Core.fn("Shell.logoSize"),
};
