// The saved records' rules, from the core: completion from blank forms,
// default and upgraded settings, new jobs and the storage line.
import { Core } from "./core.js";
import { clock } from "./clock.js";

const mergeDeep = Core.fn("Records.mergeDeep");
const commonBlank = Core.fn("Records.commonBlank");
const blankJob = Core.fn("Records.blankJob");
const completeJob = Core.fn("Records.completeJob");
const completeJobs = Core.fn("Records.completeJobs");
const readAll = Core.fn("Records.readAll");
const readJobsText = Core.fnText("Records.readJobsText");

export const Records = {
  // An absent saved record leaves the blank as it is.
  mergeDeep: (base, extra) => (extra === undefined ? base : mergeDeep(base, extra)),
  defaultSettings: Core.fn("Records.defaultSettings"),
  settingsFrom: Core.fn("Records.settingsFrom"),
  commonBlank: (trade) => commonBlank(trade, clock()),
  blankJob: () => blankJob(clock()),
  completeJob: (job) => completeJob(job, clock()),
  completeJobs: (jobs) => completeJobs(jobs, clock()),
  readProjects: Core.fn("Records.readProjects"),
  readAll: (saved) => readAll(saved, clock()),
  readJobsText: (text) => readJobsText(text, clock()),
  storageLine: Core.fn("Records.storageLine"),
  mergeJobLists: Core.fn("Records.mergeJobLists"),
  deletedJobIds: Core.fn("Records.deletedJobIds"),
};
