// The core keeps the lists the library is drawn from, so a redraw or a
// search keystroke carries only the query. Before each draw the core is told
// what changed, found from each job's object and its `updated` stamp (every
// edit stamps it).
import { Collections } from "../foundation/collections.js";
import { Shell } from "./shell_core.js";

const told = new Map();
let toldProjects = "";

export function syncLibrary() {
  const put = [];
  const seen = new Set();
  for (const job of Collections.jobs) {
    seen.add(job.id);
    const last = told.get(job.id);
    if (last && last.job === job && last.updated === job.updated) continue;
    told.set(job.id, { job, updated: job.updated });
    put.push(job);
  }
  const drop = [];
  for (const id of told.keys()) {
    if (!seen.has(id)) drop.push(id);
  }
  for (const id of drop) told.delete(id);
  const projectsText = JSON.stringify(Collections.projects);
  const projectsChanged = projectsText !== toldProjects;
  toldProjects = projectsText;
  if (put.length || drop.length || projectsChanged) {
    Shell.keepLibrary({ put, drop, ...(projectsChanged ? { projects: Collections.projects } : {}) });
  }
}
