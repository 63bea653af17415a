// The application shell: one screen at a time, drawn from the records for
// the route in the address.
import { render } from "../vendor/lit-html.js";
import { Collections, KEYS } from "../foundation/collections.js";
import { Setup } from "../foundation/setup.js";
import { Backup } from "../foundation/backup.js";
import { Records } from "../foundation/records.js";
import { Files } from "../foundation/files.js";
import { Product } from "../foundation/product.js";
import { store } from "../foundation/store.js";
import { toast } from "../foundation/notice.js";
import { replayEarly } from "../foundation/early.js";
import { clock } from "../foundation/clock.js";
import { Shell } from "./shell_core.js";
import { ask, askAmount, libChoose } from "./dialogs.js";
import { enterMovesOn } from "./fields.js";
import { termsScreen } from "./terms_screen.js";
import { wizardScreen } from "./wizard_screen.js";
import { homeScreen } from "./home_screen.js";
import { newScreen } from "./new_screen.js";
import { settingsScreen, settingsContext } from "./settings_screen.js";
import { jobScreen, liveContext } from "./job_screen.js";
import { Live } from "./live.js";
import { HeaderFold } from "./header_fold.js";
import { lockSoldJobs } from "./price_step.js";
import { followOtherWindows } from "./other_windows.js";
import { Leads } from "../customer/leads/leads.js";
import { addLeadScreen, receiveShared } from "../customer/leads/add_lead_screen.js";
import { leadSourcesScreen } from "../customer/leads/lead_sources_screen.js";
import { openLeadLink } from "../customer/leads/lead_route.js";

// Typing refreshes the live parts at once; the whole step is drawn again once
// typing pauses this long.
const STEP_REDRAW_MS = 450;

const main = () => document.getElementById("main");

// A move between two steps of the same job (or from "new" into the job just
// made) replaces the history entry: Back leaves the job in one press.
function replacesEntry(from, to) {
  const a = from.replace(/^#?\/?/, "").split("/");
  const b = to.replace(/^#?\/?/, "").split("/");
  if (b[0] !== "job") return false;
  return (a[0] === "job" && a[1] === b[1]) || a[0] === "new";
}

// Asks the browser, once, to keep the site's storage when the device runs
// low on space; whatever it answers changes nothing here.
function keepStorage() {
  try {
    navigator.storage?.persist?.()?.catch?.(() => {});
  } catch {
    // A browser without the request simply keeps its own rules.
  }
}

// The offline worker. The desktop host answers 404 for it, so there the
// registration fails; a failure never shows anything or stops the start.
function registerOfflineWorker() {
  if (globalThis.QV_PREVIEW || !navigator.serviceWorker) return;
  try {
    navigator.serviceWorker.register("/sw.js").catch(() => {});
  } catch {
    // Refused at once (a page without a secure origin): the same as a 404.
  }
}

// Review reminders count payments from the first start that knows them, so
// an upgrade doesn't ask every past customer at once.
// Settings that could not be read are never written over at start: the
// reminders' start date waits for settings this device can read.
function startReviewReminders() {
  if (Collections.settingsUnreadable) return;
  const settings = Leads.withReviewStart(Collections.settings, clock(0));
  if (settings.grow?.since === Collections.settings.grow?.since) return;
  Collections.settings = settings;
  Collections.saveSettings();
}

export const App = {
  cur: null,
  est: null,
  step: null,
  pendingLead: null,
  lib: { search: "", filter: "all", shown: 30, selecting: false, selected: new Set() },

  env: () => ({ ...clock(4), tzOffset: new Date().getTimezoneOffset() }),

  async start() {
    await Collections.load();
    await Setup.readAtStart();
    if (Collections.settings.setupDone) lockSoldJobs();
    startReviewReminders();
    keepStorage();
    Object.assign(globalThis, { Collections, Backup, Setup, Records, Files, Product, store, toast, ask });
    this.lib.filter = localStorage.getItem(KEYS.libFilter) || "all";
    // The page's "Loading…" is plain markup the drawing library doesn't own.
    main().replaceChildren();
    enterMovesOn(main());
    HeaderFold.start();
    addEventListener("hashchange", () => this.draw());
    addEventListener("popstate", () => this.draw());
    document.addEventListener("click", (e) => this.linkClick(e));
    followOtherWindows(this);
    this.draw();
    replayEarly({
      LoadSetupText: (text) => {
        if (Setup.loadText(text)) this.openWaitingLead();
      },
      ReceiveShared: (text) => receiveShared(this, text),
    });
    registerOfflineWorker();
    document.documentElement.dataset.core = "ready";
  },

  route: () => location.hash.replace(/^#\/?/, ""),

  go(route, { replace = false } = {}) {
    const to = "#/" + route.replace(/^#?\/?/, "");
    const rep = replace || replacesEntry(location.hash, to);
    history[rep ? "replaceState" : "pushState"](null, "", to);
    this.draw();
  },

  // Where set-up ends (the wizard finished, a setup file loaded): the lead
  // link that arrived before it, else home.
  openWaitingLead({ replace = false } = {}) {
    const lead = this.pendingLead;
    this.pendingLead = null;
    this.go(lead ?? "", { replace });
  },

  // Plain left clicks on in-page links follow the same history rule as go.
  linkClick(e) {
    // A handler on the link took the click (a card tapped in select mode).
    if (e.defaultPrevented) return;
    const a = e.target.closest?.("a[href^='#/']");
    if (!a || e.button !== 0 || e.metaKey || e.ctrlKey || e.shiftKey || e.altKey) return;
    if (a.target || a.hasAttribute("download")) return;
    e.preventDefault();
    this.go(a.getAttribute("href"));
  },

  refreshTitle() {
    const name = Collections.settings.company?.name?.trim();
    document.title = name ? `${name} · Quorvane` : "Quorvane";
    const logo = document.querySelector(".brand img");
    const src = Collections.settings.company?.logo || "icons/logo.svg";
    if (logo && logo.getAttribute("src") !== src) logo.src = src;
  },

  draw() {
    this.liveWaiting = false;
    Live.reset();
    const s = Collections.settings;
    window.scrollTo(0, 0);
    HeaderFold.reset();
    this.refreshTitle();
    const r = Shell.route(this.route(), { termsAccepted: Boolean(s.termsAccepted), setupDone: s.setupDone });
    if (r.pending) this.pendingLead = r.pending;
    if (r.replace) history.replaceState(null, "", r.replace);
    if (r.screen !== "job") this.cur = null;
    if (r.filter) this.lib.filter = r.filter;
    this.screen = r.screen;
    switch (r.screen) {
      case "terms":
        return this.show(termsScreen(this));
      case "setup":
        return this.show(wizardScreen(this, r.step));
      case "new":
        return this.show(newScreen(this));
      case "lead":
        return openLeadLink(this, r.link);
      case "newlead":
        return this.show(addLeadScreen(this));
      case "leadsources":
        return this.show(leadSourcesScreen(this));
      case "settings":
        this.tab = r.tab;
        return this.show(settingsScreen(this, r.tab), settingsContext(r.tab));
      case "job": {
        const job = Collections.jobs.find((j) => j.id === r.id) ?? null;
        const j = Shell.jobRoute(job, r.step);
        if (j.screen === "home") {
          history.replaceState(null, "", j.replace);
          return this.show(homeScreen(this));
        }
        this.cur = job;
        this.step = j.step;
        return this.renderJob(j.step);
      }
      default:
        // Screens of features still to come open home until they land.
        return this.show(homeScreen(this));
    }
  },

  // Draws a screen, then fills its live parts from `context`.
  show(view, context = {}) {
    render(view, main());
    Live.attach(main(), context);
  },

  redraw() {
    if (this.screen === "job" && this.cur) return this.renderJob(this.step);
    this.draw();
  },

  renderJob(step) {
    clearTimeout(this.redrawTimer);
    this.liveWaiting = false;
    this.live = liveContext(this);
    this.show(jobScreen(this, step), this.live);
  },

  // Typing into a job field: write and stamp at once, save soon, refresh the
  // live parts and draw the whole step again once typing pauses. The live
  // parts are drawn at most once per animation frame: the first keystroke
  // since the last frame at once, the ones after it in the next frame, from
  // the newest value (a burst makes one call of the core and one drawing per
  // frame). `redraw` draws the step at once (a pick or a list changes what
  // the step shows).
  setJob(path, value, write, { redraw = false } = {}) {
    write(this.cur, value);
    this.cur.updated = new Date().toISOString();
    Collections.saveJobsSoon();
    if (redraw) return this.renderJob(this.step);
    clearTimeout(this.redrawTimer);
    if (this.liveFrame) this.liveWaiting = true;
    else this.refreshLive();
    this.redrawTimer = setTimeout(() => {
      if (this.screen === "job" && this.cur) this.renderJob(this.step);
    }, STEP_REDRAW_MS);
  },

  refreshLive() {
    this.liveWaiting = false;
    this.liveFrame = requestAnimationFrame(() => {
      this.liveFrame = 0;
      if (this.liveWaiting) this.refreshLive();
    });
    if (this.screen !== "job" || !this.cur) return;
    this.live = liveContext(this);
    Live.fill(this.live);
  },

  // Typing into a settings field: saved at once, the live parts refreshed
  // now and the whole screen drawn again (in place) once typing pauses.
  setSettings(write, { redraw = false } = {}) {
    write(Collections.settings);
    this.saveSettings();
    clearTimeout(this.redrawTimer);
    const drawAgain = () => {
      if (this.screen === "settings") this.show(settingsScreen(this, this.tab), settingsContext(this.tab));
    };
    if (redraw) return drawAgain();
    Live.fill(settingsContext(this.tab));
    this.redrawTimer = setTimeout(drawAgain, STEP_REDRAW_MS);
  },

  saveSettings() {
    Collections.saveSettings();
    this.refreshTitle();
  },

  toast,
  ask,
  askAmount,
  libChoose,
};
