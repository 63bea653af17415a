// Where a lead's answers land: the job made (or found) is saved and opened
// at the step the core names, the jobs and projects a reminder changed
// replace the ones held, and a message goes out the way the core chose.
import { Collections } from "../../foundation/collections.js";
import { Docs } from "../../documents/docs.js";

function stamped(record) {
  return { ...record, updated: new Date().toISOString() };
}

function replaceIn(list, record) {
  const at = list.findIndex((r) => r.id === record.id);
  if (at >= 0) list[at] = record;
  return at >= 0;
}

// {job, existing, step, notice}: a new job goes first in the list and is
// saved before it opens; an existing one opens unchanged.
export function openMade(app, made, { replace = false } = {}) {
  if (!made.existing) {
    Collections.jobs.unshift(made.job);
    Collections.saveJobs();
  }
  app.go(`job/${made.job.id}/${made.step}`, { replace });
  app.toast(made.notice);
}

// Jobs (and a job or project host) a follow-up or review changed.
export function saveChanged(jobs = [], host = null) {
  for (const job of jobs) replaceIn(Collections.jobs, stamped(job));
  if (host && !replaceIn(Collections.jobs, stamped(host)) && replaceIn(Collections.projects, stamped(host)))
    Collections.saveProjects();
  Collections.saveJobs();
}

// The host record of a follow-up item: its job or its project.
export function hostOf(item) {
  return item.projectId
    ? Collections.projects.find((p) => p.id === item.projectId)
    : Collections.jobs.find((j) => j.id === item.jobId);
}

// A message's main button: the sms or e-mail link the core made, opened by
// the system, or the text copied.
export function sendMessage(send, body) {
  const link = send.sms ?? send.mailto;
  if (link) {
    const a = document.createElement("a");
    a.href = link;
    a.click();
    return;
  }
  Docs.copyText(body, send.copied);
}
