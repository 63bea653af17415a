// Writes what the core's delete rule left: the job and project lists, the
// file index, and the bytes of the files only the deleted records used.
import { Collections } from "../foundation/collections.js";
import { QVStore } from "../foundation/qv_store.js";
import { Shell } from "./shell_core.js";

// What the delete rule reads: the lists, the file index and the templates
// (which keep files of their own).
export const deleteData = () => ({
  jobs: Collections.jobs,
  projects: Collections.projects,
  files: Collections.files,
  templates: Collections.settings.templates ?? [],
});

// `after` is what Shell.deleteJobs or Shell.deleteSelection gave.
export function applyDeletion(after) {
  Collections.jobs = after.jobs;
  Collections.projects = after.projects;
  Collections.files = after.files;
  Collections.saveJobs();
  Collections.saveProjects();
  Collections.saveFiles();
  for (const id of after.dropFiles) QVStore.fileDel(id);
  // Projects that lost a scope but keep others (`after.rebalance`) are
  // re-balanced here once project scheduling is built.
}

// The Delete job button on a job: asks, deletes, then shows home in place of
// the job's history entry.
export async function deleteJob(app, job) {
  if (!(await app.ask("Delete this job? This can't be undone.", "Delete"))) return;
  const after = Shell.deleteJobs(deleteData(), [job.id]);
  applyDeletion(after);
  app.go("", { replace: true });
  app.toast(after.notice);
}
