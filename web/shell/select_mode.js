// Select mode on the home library: long press or "Select", then act on the
// chosen items.
import { html } from "../vendor/lit-html.js";
import { Collections } from "../foundation/collections.js";
import { saveFile } from "../foundation/download.js";
import { Backup } from "../foundation/backup.js";
import { clock } from "../foundation/clock.js";
import { Shell } from "./shell_core.js";
import { changeStatus } from "./price_step.js";
import { syncLibrary } from "./library_sync.js";
import { applyDeletion, deleteData } from "./deleting.js";
import { sendInvoices } from "../customer/send_invoices.js";

const LONG_PRESS_MS = 520;
const MOVE_PX = 10;
const IGNORE_CLICK_MS = 800;

let timer = 0;
let origin = null;
let pressedAt = 0;
let appRef = null;

export const press = {
  down(e) {
    origin = { x: e.clientX, y: e.clientY, card: e.currentTarget };
    clearTimeout(timer);
    timer = setTimeout(() => {
      const el = origin?.card;
      origin = null;
      pressedAt = Date.now();
      navigator.vibrate?.(15);
      appRef?.enterSelect(el?.dataset.id);
    }, LONG_PRESS_MS);
  },
  move(e) {
    if (origin && Math.hypot(e.clientX - origin.x, e.clientY - origin.y) > MOVE_PX) press.up();
  },
  up() {
    clearTimeout(timer);
    origin = null;
  },
  click(e, app, card) {
    appRef = app;
    if (Date.now() - pressedAt < IGNORE_CLICK_MS) return e.preventDefault();
    if (!app.lib.selecting) return;
    e.preventDefault();
    const set = app.lib.selected;
    set.has(card.id) ? set.delete(card.id) : set.add(card.id);
    app.redraw();
  },
};

export function installSelectMode(app) {
  appRef = app;
  app.enterSelect = (id) => {
    if (!app.lib.selecting) history.pushState({ select: true }, "", location.hash || "#/");
    app.lib.selecting = true;
    if (id) app.lib.selected.add(id);
    app.redraw();
  };
  app.leaveSelect = (viaHistory = false) => {
    if (!app.lib.selecting) return;
    app.lib.selecting = false;
    app.lib.selected.clear();
    if (!viaHistory && history.state?.select) history.back();
    else app.redraw();
  };
  addEventListener("popstate", () => {
    if (app.lib.selecting && !history.state?.select) app.leaveSelect(true);
  });
  addEventListener("keydown", (e) => {
    if (e.key === "Escape" && app.lib.selecting && !document.querySelector("dialog[open]")) app.leaveSelect();
  });
}

function selectedJobs(app) {
  const ids = [];
  for (const id of app.lib.selected) {
    const p = Collections.projects.find((x) => x.id === id);
    if (p) ids.push(...(p.scopes ?? []));
    else ids.push(id);
  }
  return Collections.jobs.filter((j) => ids.includes(j.id));
}

async function setStatus(app) {
  const status = await app.libChoose(
    "Status",
    "",
    ["Lead", "Estimate", "Sent", "Sold", "Done", "Lost"].map((label) => ({ label })),
  );
  if (!status) return;
  const jobs = selectedJobs(app).filter((j) => j.status !== status);
  const now = new Date().toISOString();
  for (const j of jobs) {
    changeStatus(j, status);
    j.updated = now;
  }
  Collections.saveJobs();
  app.toast(`${jobs.length} ${jobs.length === 1 ? "job" : "jobs"} marked ${status}.`);
  app.leaveSelect();
}

async function exportSelection(app) {
  const kind = await app.libChoose("Export", "", [
    { label: "Spreadsheet (CSV)", value: "csv" },
    { label: "Backup file (JSON)", value: "json" },
  ]);
  if (!kind) return;
  const ids = [...app.lib.selected];
  if (kind === "csv") {
    syncLibrary();
    const prices = Shell.keptPrices(selectedJobs(app).map((j) => j.id));
    const data = { jobs: Collections.jobs, projects: Collections.projects };
    const csv = Shell.selectionCsv(data, ids, prices, clock(0).today);
    await saveFile(csv.name, csv.text, "text/csv");
  } else {
    const projects = ids.filter((id) => Collections.projects.some((p) => p.id === id));
    await Backup.saveSelection({ jobs: ids.filter((id) => !projects.includes(id)), projects });
  }
}

async function duplicate(app) {
  const [id] = app.lib.selected;
  const env = clock(8);
  const p = Collections.projects.find((x) => x.id === id);
  if (p) {
    const copy = Shell.duplicateProject({ jobs: Collections.jobs, projects: Collections.projects }, id, env);
    Collections.projects.unshift(copy.project);
    Collections.jobs.unshift(...copy.jobs);
    Collections.saveProjects();
    Collections.saveJobs();
    app.leaveSelect();
    app.toast("Project copied as a new estimate.");
    return;
  }
  const job = Collections.jobs.find((j) => j.id === id);
  const copy = Shell.duplicateJob(job, env);
  Collections.jobs.unshift(copy);
  Collections.saveJobs();
  app.lib.selecting = false;
  app.lib.selected.clear();
  app.go(`job/${copy.id}/start`, { replace: true });
  app.toast("Copied as a new estimate.");
}

async function remove(app) {
  const ids = [...app.lib.selected];
  const projectIds = ids.filter((id) => Collections.projects.some((p) => p.id === id));
  const jobIds = ids.filter((id) => !projectIds.includes(id));
  const data = deleteData();
  const question = Shell.deleteQuestion(Collections.projects, jobIds, projectIds);
  let keep = false;
  if (question.choices) {
    const choice = await app.libChoose(question.title, question.explain, question.choices);
    if (!choice) return;
    keep = choice === "keep";
  } else if (!(await app.ask(question.ask, question.yes))) {
    return;
  }
  const after = Shell.deleteSelection(data, jobIds, projectIds, keep);
  applyDeletion(after);
  app.leaveSelect();
  app.toast(after.notice);
}

export function selectBar(app) {
  const lib = app.lib;
  if (!lib.selecting) return "";
  const all = app.libView?.selectable ?? [];
  const everything = all.length > 0 && all.every((i) => lib.selected.has(i.id));
  const toggleAll = () => {
    if (everything) lib.selected.clear();
    else all.forEach((i) => lib.selected.add(i.id));
    app.redraw();
  };
  const n = lib.selected.size;
  return html`<div class="select-bar" role="toolbar" aria-label="Selection">
    <button class="icon" aria-label="Leave select mode" @click=${() => app.leaveSelect()}>✕</button>
    <strong>${n} selected</strong>
    <button class="btn ghost" @click=${toggleAll}>
      ${everything ? "Clear all" : `Select all ${all.length}`}
    </button>
    <span class="spacer"></span>
    <button class="btn ghost" ?disabled=${!n} @click=${() => setStatus(app)}>Status</button>
    <button class="btn ghost" ?disabled=${!n} @click=${() => exportSelection(app)}>Export</button>
    <button class="btn ghost" ?disabled=${!n} @click=${() => sendInvoices(app, [...lib.selected])}>
      Send invoices
    </button>
    <button class="btn ghost" ?disabled=${n !== 1} @click=${() => duplicate(app)}>Duplicate</button>
    <button class="btn danger" ?disabled=${!n} @click=${() => remove(app)}>Delete</button>
  </div>`;
}
