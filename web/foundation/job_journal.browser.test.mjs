// The job list written by its worker, with the journal of changed jobs kept
// in the key-value storage: saves survive a reload at once, a browser killed
// while the list is being written, and a database that refuses the write.
import { test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import fs from "node:fs/promises";
import os from "node:os";
import path from "node:path";
import { chromium } from "playwright-core";
import {
  openReadyApp,
  reload,
  fillKeyValueStorage,
  startHost,
  CHROMIUM,
  CHROMIUM_ARGS,
} from "../test_support/browser.mjs";

const JOBS = "quorvane.jobs.v1";
const SAVE_FAILED = "Couldn't save on this device. Save a backup file now (Sync & backup).";

// A job list big enough to live in the database (the key-value storage is
// filled first, as years of data would), then room again for the journal.
async function movedList(page, count) {
  await fillKeyValueStorage(page);
  await page.evaluate((count) => {
    for (let i = 0; i < count; i++) {
      const job = Records.commonBlank("paint");
      job.id = `job-${i}`;
      job.customer = `Customer ${i}`;
      job.notes.other = "n".repeat(20_000);
      Collections.jobs.push(job);
    }
    Collections.saveJobs();
    return QVStore.flushAll();
  }, count);
  await page.evaluate(() => {
    for (let i = 0; i < 8; i++) localStorage.removeItem(`filler.${i}`);
  });
  assert.deepEqual(await page.evaluate(() => QVStore.info().then((i) => i.moved)), [JOBS]);
}

// An edit of job `index` and a new job, saved; the reload, when asked for,
// starts in the same task, before the worker can have written anything.
function editAndSave(page, index, name, thenReload = false) {
  return page.evaluate(
    ([index, name, thenReload]) => {
      const job = Collections.jobs.find((j) => j.id === `job-${index}`);
      job.customer = name;
      job.updated = new Date().toISOString();
      const added = Records.commonBlank("paint");
      added.customer = `Added ${name}`;
      Collections.jobs.unshift(added);
      Collections.saveJobs();
      const readAtOnce = JSON.parse(QVStore.get("quorvane.jobs.v1"));
      if (thenReload) location.reload();
      return readAtOnce.find((j) => j.id === `job-${index}`).customer;
    },
    [index, name, thenReload],
  );
}

const names = (page) => page.evaluate(() => Collections.jobs.map((j) => j.customer));

test("saves followed at once by a reload are all kept, and read back at once", async () => {
  const app = await openReadyApp();
  try {
    const { page } = app;
    await movedList(page, 60);
    for (let run = 0; run < 12; run++) {
      const name = `Renamed ${run}`;
      const [, readAtOnce] = await Promise.all([
        page.waitForEvent("framenavigated"),
        editAndSave(page, run, name, true),
      ]);
      assert.equal(readAtOnce, name);
      await page.waitForFunction(() => document.documentElement.dataset.core === "ready");
      const after = await names(page);
      assert.equal(after.length, 61 + run, `run ${run}`);
      assert.ok(after.includes(name), `run ${run}: the edit`);
      assert.ok(after.includes(`Added ${name}`), `run ${run}: the new job`);
    }
    // Once a list holding them has landed, the journals are gone and the
    // list alone holds every save.
    await page.evaluate(() => QVStore.flushAll());
    await page.waitForFunction(
      () => !Object.keys(localStorage).some((k) => k.startsWith("quorvane.jobs.journal.")),
    );
    const list = await page.evaluate(() =>
      JSON.parse(QVStore.get("quorvane.jobs.v1")).map((j) => j.customer),
    );
    assert.deepEqual(list, await names(page));
    assert.equal(list.length, 72);
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

test("twenty quick saves give at most two writes of the list, the last one newest", async () => {
  const app = await openReadyApp();
  try {
    const { page } = app;
    await movedList(page, 20);
    // The worker is made by the first save it writes.
    await editAndSave(page, 0, "First");
    await page.evaluate(() => QVStore.flushAll());
    const [worker] = page.workers();
    await worker.evaluate((key) => {
      const put = IDBObjectStore.prototype.put;
      globalThis.seen = [];
      IDBObjectStore.prototype.put = function (value, k) {
        if (k === key) globalThis.seen.push(value);
        return put.call(this, value, k);
      };
    }, JOBS);
    await page.evaluate(() => {
      for (let i = 0; i < 20; i++) {
        Collections.jobs[5].customer = `Quick ${i}`;
        Collections.jobs[5].updated = new Date(Date.now() + i).toISOString();
        Collections.saveJobs();
      }
      return QVStore.flushAll();
    });
    const seen = await worker.evaluate(() => globalThis.seen.map((text) => JSON.parse(text)[5].customer));
    assert.ok(seen.length >= 1 && seen.length <= 2, `${seen.length} writes`);
    assert.equal(seen.at(-1), "Quick 19");
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

test("a database that refuses the list's write: the notice, and the save kept by its journal", async () => {
  const app = await openReadyApp();
  try {
    const { page } = app;
    await movedList(page, 20);
    await editAndSave(page, 0, "Landed");
    await page.evaluate(() => QVStore.flushAll());
    for (const worker of page.workers()) {
      await worker.evaluate(() => {
        IDBObjectStore.prototype.put = function () {
          throw new DOMException("Quota exceeded", "QuotaExceededError");
        };
      });
    }
    await editAndSave(page, 3, "Refused by the database");
    await page.evaluate(() => QVStore.flushAll());
    assert.equal(await page.evaluate(() => document.getElementById("notice").textContent), SAVE_FAILED);
    // The database still holds the list before the refused save...
    const stored = await page.evaluate(
      () =>
        new Promise((resolve) => {
          const open = indexedDB.open("quorvane", 1);
          open.onsuccess = () => {
            const get = open.result.transaction("kv").objectStore("kv").get("quorvane.jobs.v1");
            get.onsuccess = () => (
              open.result.close(),
              resolve(JSON.parse(get.result).map((j) => j.customer))
            );
          };
        }),
    );
    assert.ok(!stored.includes("Refused by the database"));
    // ...and the next start takes the save from the journal.
    await reload(page);
    const after = await names(page);
    assert.ok(after.includes("Refused by the database"));
    assert.ok(after.includes("Added Refused by the database"));
    assert.equal(after.length, 22);
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

// A browser of its own profile, so that its storage outlives the process.
async function launchProfile(dir) {
  return chromium.launchPersistentContext(dir, { executablePath: CHROMIUM, args: CHROMIUM_ARGS });
}

// The browser's main process for a profile (the one without a --type).
function killBrowser(dir) {
  const ps = spawnSync("ps", ["-eo", "pid=,args="], { encoding: "utf8" }).stdout;
  for (const line of ps.split("\n")) {
    const [, pid, args] = /^\s*(\d+)\s+(.*)$/.exec(line) ?? [];
    if (pid && args.includes(`--user-data-dir=${dir}`) && !args.includes("--type=")) {
      process.kill(Number(pid), "SIGKILL");
    }
  }
}

async function openIn(context, base) {
  const page = context.pages()[0] ?? (await context.newPage());
  const errors = [];
  page.on("pageerror", (e) => errors.push(e));
  await page.goto(`${base}/#/`);
  await page.waitForFunction(() => document.documentElement.dataset.core === "ready");
  return { page, errors };
}

test("a browser killed while the list is being written keeps a whole list with every landed save", async () => {
  const host = await startHost();
  const dir = await fs.mkdtemp(path.join(os.tmpdir(), "qv-profile-"));
  try {
    let context = await launchProfile(dir);
    let { page, errors } = await openIn(context, host.base);
    await page.evaluate(() => {
      Collections.settings.termsAccepted = { v: 1, date: "2026-01-05", by: "Test" };
      Collections.settings.setupDone = true;
      Collections.saveSettings();
    });
    await movedList(page, 150);
    let count = 150;
    for (const [run, wait] of [0, 5, 20, 60].entries()) {
      // A save that lands, then one the browser is killed in the middle of.
      await editAndSave(page, run, `Landed ${run}`);
      await page.evaluate(() => QVStore.flushAll());
      count++;
      await editAndSave(page, 20 + run, `Cut off ${run}`);
      await new Promise((r) => setTimeout(r, wait));
      killBrowser(dir);
      await context.close().catch(() => {});
      assert.deepEqual(errors, []);

      context = await launchProfile(dir);
      ({ page, errors } = await openIn(context, host.base));
      const after = await names(page);
      assert.ok(after.includes(`Landed ${run}`), `run ${run}: the landed save`);
      assert.ok(after.includes(`Added Landed ${run}`), `run ${run}: the landed new job`);
      // The cut-off save is there whole or not at all.
      const cut = after.includes(`Added Cut off ${run}`);
      assert.equal(after.includes(`Cut off ${run}`), cut, `run ${run}`);
      assert.equal(after.length, count + (cut ? 1 : 0), `run ${run}`);
      count = after.length;
      const unreadable = await page.evaluate(() =>
        Object.keys(localStorage).filter((k) => k.startsWith("quorvane.jobs.unreadable")),
      );
      assert.deepEqual(unreadable, []);
    }
    assert.deepEqual(errors, []);
    await context.close();
  } finally {
    await host.stop();
    await fs.rm(dir, { recursive: true, force: true });
  }
});
