// The core keeps the lists the library is drawn from and the settings its
// cards are priced with, so a redraw or a search keystroke carries only the
// query. Before each draw the core is told what changed, found from each
// job's object and its `updated` stamp (every edit stamps it); the list read
// at start is already in the core.
import { Collections } from "../foundation/collections.js";
import { Shell } from "./shell_core.js";

let told = new Map();
let toldAtLoad = null;
let toldProjects = "";
// The settings told, and the save they were at (see Price.keptSettings).
let toldSettings = { settings: null, saves: -1 };

export function syncLibrary() {
  if (Collections.keptAtLoad !== toldAtLoad) {
    toldAtLoad = Collections.keptAtLoad;
    told = new Map(toldAtLoad);
  }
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
  const settingsChanged =
    toldSettings.settings !== Collections.settings || toldSettings.saves !== Collections.settingsSaves;
  toldSettings = { settings: Collections.settings, saves: Collections.settingsSaves };
  if (put.length || drop.length || projectsChanged || settingsChanged) {
    Shell.keepLibrary({
      put,
      drop,
      ...(projectsChanged ? { projects: Collections.projects } : {}),
      ...(settingsChanged ? { settings: Collections.settings } : {}),
    });
  }
}
