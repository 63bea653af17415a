// The home screen's "Follow up today" and "Ask for a review" panels: what
// the core lists, each with the way of sending it chose and the buttons that
// record what was done.
import { html } from "../../vendor/lit-html.js";
import { Collections } from "../../foundation/collections.js";
import { Price } from "../../pricing/price.js";
import { Leads } from "./leads.js";
import { hostOf, saveChanged, sendMessage } from "./lead_jobs.js";

function followDone(app, item) {
  const done = Leads.followDone(hostOf(item), item.shareId, Price.keptSettings(), Leads.env());
  saveChanged([], done.host);
  app.redraw();
  return done.notice;
}

async function followStop(app, item, buttons) {
  const how = await app.libChoose(
    buttons.stopTitle,
    buttons.question,
    [
      { label: buttons.lost, value: "lost" },
      { label: buttons.justStop, value: "stop" },
    ],
    buttons.cancel,
  );
  if (!how) return;
  const stop = Leads.followStop(
    hostOf(item),
    item.shareId,
    how === "lost",
    Collections.jobs,
    Price.keptSettings(),
    Leads.env(),
  );
  saveChanged(stop.jobs, stop.host);
  app.redraw();
  app.toast(stop.notice);
}

function followItem(app, item, buttons) {
  const send = () => {
    sendMessage(item.send, item.body);
    followDone(app, item);
  };
  return html`<li class="lead-item">
    <div class="lead-who"><strong>${item.customer}</strong> · ${item.doc}</div>
    <div class="hint">${item.sent} · ${item.opened} · ${item.step}</div>
    <div class="row">
      <button class="btn primary send" @click=${send}>${item.send.button}</button>
      ${item.tel ? html`<a class="btn ghost" href=${item.tel} @click=${() => followDone(app, item)}>${buttons.call}</a>` : ""}
      <button class="btn ghost already" @click=${() => app.toast(followDone(app, item))}>
        ${buttons.done}
      </button>
      <button class="btn ghost stop" @click=${() => followStop(app, item, buttons)}>${buttons.stop}</button>
    </div>
  </li>`;
}

function markReview(app, item, how) {
  const job = Collections.jobs.find((j) => j.id === item.jobId);
  saveChanged(Leads.markReview(job, Collections.jobs, how, Leads.env()));
  app.redraw();
}

function reviewItem(app, item, buttons) {
  const send = () => {
    sendMessage(item.send, item.body);
    markReview(app, item, "asked");
  };
  return html`<li class="lead-item">
    <div class="lead-who"><strong>${item.customer}</strong></div>
    <div class="row">
      <button class="btn primary send" @click=${send}>${item.send.button}</button>
      <button class="btn ghost" @click=${() => markReview(app, item, "asked")}>${buttons.asked}</button>
      <button class="btn ghost" @click=${() => markReview(app, item, "skipped")}>${buttons.skip}</button>
    </div>
  </li>`;
}

// A search keystroke draws home again without changing any job: the lists
// are asked again only when a job, project or the settings changed, or a
// minute passed (a reminder comes due with time).
const REASK_MS = 60000;
let asked = { jobs: [], stamps: [], projects: [], settings: null, saves: -1, at: 0, lists: null };

const same = (was, now) => was.length === now.length && now.every((r, i) => was[i] === r);

function unchanged() {
  const jobs = Collections.jobs;
  if (!same(asked.projects, Collections.projects) || asked.settings !== Collections.settings) return false;
  if (asked.saves !== Collections.settingsSaves) return false;
  if (Date.now() - asked.at > REASK_MS || !same(asked.jobs, jobs)) return false;
  return jobs.every((j, i) => asked.stamps[i] === j.updated);
}

function lists() {
  if (asked.lists && unchanged()) return asked.lists;
  const settings = Price.keptSettings();
  const env = Leads.env();
  const jobs = Collections.jobs;
  asked = {
    jobs: [...jobs],
    stamps: jobs.map((j) => j.updated),
    projects: [...Collections.projects],
    settings: Collections.settings,
    saves: Collections.settingsSaves,
    at: Date.now(),
    lists: {
      follow: Leads.followList(jobs, Collections.projects, settings, env),
      review: Leads.reviewList(jobs, Collections.projects, settings, env),
    },
  };
  return asked.lists;
}

export function leadPanels(app) {
  const { follow, review } = lists();
  return html`
    ${
      follow.count
        ? html`<section class="card lead-panel" id="follow-up">
            <h2>${follow.title}</h2>
            <ul class="lead-items">
              ${follow.items.map((i) => followItem(app, i, follow.buttons))}
            </ul>
          </section>`
        : ""
    }
    ${
      review.count
        ? html`<section class="card lead-panel" id="reviews">
            <h2>${review.title}</h2>
            ${review.warning ? html`<p class="hint warn">${review.warning}</p>` : ""}
            <ul class="lead-items">
              ${review.items.map((i) => reviewItem(app, i, review.buttons))}
            </ul>
          </section>`
        : ""
    }
  `;
}
