// Home: the library of saved work, the ways to start and the backup panel.
import { html } from "../vendor/lit-html.js";
import { Collections, KEYS } from "../foundation/collections.js";
import { Backup } from "../foundation/backup.js";
import { Format } from "../foundation/format.js";
import { Shell } from "./shell_core.js";
import { selectBar, press } from "./select_mode.js";
import { syncLibrary } from "./library_sync.js";
import { sampleButton } from "./sample_job.js";
import { lineItemButtons } from "../customer/line_item_start.js";
import { leadPanels } from "../customer/leads/lead_panels.js";
import { leadsPanel } from "../customer/leads/lead_starts.js";

let storageLine = "";
let showMoreWatch = null;

// The storage line arrives after home is drawn: only its own line is
// written then, never home drawn again for it.
function showStorageLine() {
  Collections.storageLine().then((line) => {
    storageLine = line;
    const at = document.querySelector("#backup .storage-line");
    if (at) at.textContent = line;
  });
}

// Each way offered here starts something "+ New estimate" does not.
function moreWaysToStart(app) {
  return html`<section class="card">
    <h2>More ways to start</h2>
    <div class="row">${lineItemButtons(app)} ${sampleButton(app)}</div>
  </section>`;
}

export function homeScreen(app) {
  const lib = app.lib;
  syncLibrary();
  const view = Shell.keptLibrary({ search: lib.search, filter: lib.filter, shown: lib.shown }, app.env());
  app.libView = view;
  const setFilter = (key) => {
    lib.filter = key;
    lib.shown = 30;
    localStorage.setItem(KEYS.libFilter, key);
    app.redraw();
  };
  const onSearch = (e) => {
    lib.search = e.target.value;
    lib.shown = 30;
    app.redraw();
  };
  const more = () => {
    lib.shown += 40;
    app.redraw();
  };
  queueMicrotask(() => {
    watchShowMore();
    showStorageLine();
  });
  return html`
    ${selectBar(app)}
    <section class="library">
      <div class="lib-head">
        <h1>Your work</h1>
        <a class="btn ghost" href="#/settings">Settings</a>
        <a class="btn primary" href="#/new">+ New estimate</a>
      </div>
      <input
        class="search"
        type="search"
        placeholder="Search name, phone, address, invoice #"
        aria-label="Search"
        .value=${lib.search}
        @input=${onSearch}
      />
      <div class="filters" role="tablist">
        ${view.filters.map(
          (f) =>
            html`<button
              role="tab"
              class="filter ${f.on ? "on" : ""}"
              aria-selected=${f.on}
              data-filter=${f.key}
              @click=${() => setFilter(f.key)}
            >
              ${f.label} <span class="count">${f.count}</span>
            </button>`,
        )}
        <button class="filter ghost" @click=${() => app.enterSelect()}>Select</button>
      </div>
      ${
        view.unpaid
          ? html`<p class="todo-line">
              <button class="link" @click=${() => setFilter("unpaid")}>${view.unpaid}</button>
            </p>`
          : ""
      }
      <ul class="cards">
        ${view.cards.map((c) => {
          const href = c.kind === "project" ? `#/project/${c.id}` : `#/job/${c.id}/start`;
          const picked = lib.selected.has(c.id);
          return html`<li>
            <a
              class="job-card ${picked ? "picked" : ""}"
              href=${href}
              data-id=${c.id}
              data-kind=${c.kind}
              @pointerdown=${press.down}
              @pointermove=${press.move}
              @pointerup=${press.up}
              @pointercancel=${press.up}
              @click=${(e) => press.click(e, app, c)}
            >
              <div class="card-top">
                <strong class="card-name">${c.name}</strong>
                <span class="pill s-${c.status.replace(/\s/g, "").toLowerCase()}">${c.status}</span>
              </div>
              <div class="card-trade">${c.trades}</div>
              ${c.address ? html`<div class="card-addr">${c.address}</div>` : ""}
              ${c.balance ? html`<div class="card-balance">${c.balance}</div>` : ""}
              <div class="card-foot">
                <span class="badges">${c.badges.map((b) => html`<span class="badge">${b}</span>`)}</span>
                <span class="since">${c.since}</span>
                <span class="price">${c.price ? Format.money(c.price) : ""}</span>
              </div>
            </a>
          </li>`;
        })}
      </ul>
      ${view.empty ? html`<p class="empty">${view.empty}</p>` : ""}
      ${view.more > 0 ? html`<button class="btn ghost show-more" @click=${more}>Show more (${view.more} more)</button>` : ""}
    </section>
    ${leadPanels(app)} ${moreWaysToStart(app)} ${leadsPanel()}
    <section class="card" id="backup">
      <h2>Sync and backup</h2>
      <div class="row">
        <button class="btn ghost" @click=${() => Backup.save()}>Save backup file</button>
        <button
          class="btn ghost"
          @click=${() => Backup.importFile((q) => app.ask(q.message, q.yes, q.no)).then(() => app.redraw())}
        >
          Import backup file
        </button>
      </div>
      <p class="hint storage-line" .textContent=${storageLine}></p>
    </section>
  `;

  // "Show more" presses itself when it comes within 400 px of the view.
  function watchShowMore() {
    showMoreWatch?.disconnect();
    const button = document.querySelector(".show-more");
    if (!button) return;
    showMoreWatch = new IntersectionObserver(
      (entries) => {
        if (entries.some((e) => e.isIntersecting)) {
          showMoreWatch.disconnect();
          more();
        }
      },
      { rootMargin: "400px" },
    );
    showMoreWatch.observe(button);
  }
}
