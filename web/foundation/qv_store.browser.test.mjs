import { test } from "node:test";
import assert from "node:assert/strict";
import {
  openApp,
  openReadyApp,
  reload,
  fillKeyValueStorage,
  fillToTheLastByte,
} from "../test_support/browser.mjs";

const JOBS = "quorvane.jobs.v1";
const MOVE_LIST = "quorvane.idb.v1";

// Puts a value straight into the database, as an earlier run of the store left it.
function putInDatabase(page, key, text) {
  return page.evaluate(
    ([key, text]) =>
      new Promise((resolve, reject) => {
        const open = indexedDB.open("quorvane", 1);
        open.onupgradeneeded = () => open.result.createObjectStore("kv");
        open.onsuccess = () => {
          const tx = open.result.transaction("kv", "readwrite");
          tx.objectStore("kv").put(text, key);
          tx.oncomplete = () => (open.result.close(), resolve());
          tx.onerror = () => reject(tx.error);
        };
      }),
    [key, text],
  );
}

test("a 6 MB save into full storage moves to the database and reads back from it", async () => {
  const app = await openReadyApp();
  try {
    const { page } = app;
    assert.ok((await fillKeyValueStorage(page)) > 4);
    const result = await page.evaluate((key) => {
      const jobs = Array.from({ length: 1200 }, (_, i) => ({
        id: `job-${i}`,
        notes: { other: "n".repeat(5000) },
      }));
      const ok = store.set(key, jobs);
      const listedAtOnce = localStorage.getItem("quorvane.idb.v1");
      return { ok, listedAtOnce, readBack: store.get(key, []).length };
    }, JOBS);
    assert.deepEqual(result, { ok: true, listedAtOnce: null, readBack: 1200 });
    await page.evaluate(() => QVStore.flushAll());
    assert.deepEqual(JSON.parse(await page.evaluate((k) => localStorage.getItem(k), MOVE_LIST)), [JOBS]);
    assert.equal(await page.evaluate((k) => localStorage.getItem(k), JOBS), null);

    await reload(page);
    assert.equal(await page.evaluate(() => Collections.jobs.length), 1200);
    assert.equal(await page.evaluate(() => Collections.jobs[5].notes.budget), "");
    assert.match(
      await page.locator("#backup .hint").textContent(),
      /1,?200 jobs · \d+\.\d MB \(in the device's app database/,
    );
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

test("an interrupted move keeps the copy that was complete", async () => {
  const app = await openApp();
  try {
    const { page } = app;
    // Interrupted after the database write, before the list was stored:
    // the key-value copy is the valid one.
    await page.evaluate((k) => localStorage.setItem(k, '[{"id":"old"}]'), JOBS);
    await putInDatabase(page, JOBS, '[{"id":"new"}]');
    await reload(page);
    assert.equal(await page.evaluate(() => Collections.jobs[0].id), "old");
    assert.deepEqual(await page.evaluate(() => QVStore.info().then((i) => i.moved)), []);

    // Interrupted after the list was stored, before the old entry went: the
    // database copy wins and the old entry is removed.
    await page.evaluate((k) => localStorage.setItem("quorvane.idb.v1", JSON.stringify([k])), JOBS);
    await reload(page);
    assert.equal(await page.evaluate(() => Collections.jobs[0].id), "new");
    assert.equal(await page.evaluate((k) => localStorage.getItem(k), JOBS), null);

    // A listed key the database never got leaves the list.
    await page.evaluate(() => {
      localStorage.setItem("quorvane.idb.v1", JSON.stringify(["quorvane.jobs.v1", "quorvane.projects.v1"]));
      localStorage.setItem("quorvane.projects.v1", '[{"id":"p1"}]');
    });
    await reload(page);
    assert.equal(await page.evaluate(() => Collections.projects[0].id), "p1");
    assert.deepEqual(JSON.parse(await page.evaluate((k) => localStorage.getItem(k), MOVE_LIST)), [JOBS]);
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

test("a moved key: remove, and twenty quick saves", async () => {
  const app = await openApp();
  try {
    const { page } = app;
    await fillKeyValueStorage(page);
    await page.evaluate((k) => QVStore.set(k, "[" + "1,".repeat(2_000_000) + "1]"), JOBS);
    await page.evaluate(() => QVStore.flushAll());

    const writes = await page.evaluate(async (key) => {
      const seen = [];
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (value, k) {
        if (k === key) seen.push(value);
        return put.call(this, value, k);
      };
      for (let i = 1; i <= 20; i++) QVStore.set(key, `[${i}]`);
      const readAtOnce = QVStore.get(key);
      await QVStore.flushAll();
      IDBObjectStore.prototype.put = put;
      return { seen, readAtOnce };
    }, JOBS);
    assert.equal(writes.readAtOnce, "[20]");
    assert.ok(writes.seen.length <= 2, `${writes.seen.length} writes`);
    assert.equal(writes.seen.at(-1), "[20]");

    await page.evaluate((k) => QVStore.remove(k), JOBS);
    assert.equal(await page.evaluate((k) => QVStore.get(k), JOBS), null);
    await page.evaluate(() => QVStore.flushAll());
    await reload(page);
    assert.equal(await page.evaluate((k) => QVStore.get(k), JOBS), "");
    assert.deepEqual(await page.evaluate((k) => store.get(k, "fallback"), JOBS), "fallback");
    assert.deepEqual(await page.evaluate(() => Collections.jobs), []);
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

test("files: kept, read back, deleted; a failed write gives the notice", async () => {
  const app = await openApp();
  try {
    const { page } = app;
    const kept = await page.evaluate(async () => {
      const details = await Files.keep(
        { name: "plan.pdf", kind: "drawings", type: "application/pdf" },
        "SGVsbG8=",
      );
      const back = await QVStore.fileGet(details.id);
      await QVStore.fileDel(details.id);
      return {
        details,
        back,
        gone: await QVStore.fileGet(details.id),
        indexed: Collections.files[details.id],
      };
    });
    assert.equal(kept.back, "SGVsbG8=");
    assert.equal(kept.gone, null);
    assert.deepEqual(kept.indexed, kept.details);

    const failed = await page.evaluate(async () => {
      IDBObjectStore.prototype.put = function () {
        throw new DOMException("Quota exceeded", "QuotaExceededError");
      };
      const errors = [];
      QVStore.onError((e) => errors.push(e.name));
      const result = await Files.keep({ name: "photo 1.jpg", kind: "photo", type: "image/jpeg" }, "QUJD");
      return {
        result,
        notice: document.getElementById("notice").textContent,
        errors,
        count: Object.keys(Collections.files).length,
      };
    });
    assert.deepEqual(failed, {
      result: null,
      notice: `Couldn't keep "photo 1.jpg" on this device: storage is full.`,
      errors: ["QuotaExceededError"],
      count: 1,
    });
  } finally {
    await app.close();
  }
});

test("without a database a save that doesn't fit is refused with the notice", async () => {
  const app = await openApp("/", {
    init: () => Object.defineProperty(window, "indexedDB", { value: undefined }),
  });
  try {
    const { page } = app;
    await fillKeyValueStorage(page);
    const out = await page.evaluate(async () => {
      const big = store.set("quorvane.jobs.v1", ["x".repeat(3_000_000)]);
      const notice = document.getElementById("notice").textContent;
      document.getElementById("notice").textContent = "";
      const cyclic = {};
      cyclic.self = cyclic;
      const unwritable = store.set("quorvane.x", cyclic);
      const file = await QVStore.filePut("f", "x".repeat(3_000_000));
      return { big, notice, unwritable, again: document.getElementById("notice").textContent, file };
    });
    const notice = "Couldn't save on this device. Save a backup file now (Sync & backup).";
    assert.deepEqual(out, { big: false, notice, unwritable: false, again: notice, file: false });
  } finally {
    await app.close();
  }
});

// Jobs made and saved one by one in the page, `bulk` characters of notes
// each; `thenReload` reloads the page in the same task as the saves.
function addJobs(page, count, bulk = 0, thenReload = false) {
  return page.evaluate(
    ([count, bulk, thenReload]) => {
      for (let i = 0; i < count; i++) {
        const job = Records.commonBlank("paint");
        job.id = `job-${Collections.jobs.length}`;
        job.notes.other = "n".repeat(bulk);
        Collections.jobs.push(job);
        Collections.saveJobs();
      }
      if (thenReload) location.reload();
    },
    [count, bulk, thenReload],
  );
}

const jobCount = (page) => page.evaluate(() => Collections.jobs.length);

test("a job list moved into storage too full for any list keeps every job", async () => {
  const app = await openReadyApp();
  try {
    const { page } = app;
    await fillToTheLastByte(page);
    await page.evaluate(() => {
      Collections.jobs = Array.from({ length: 150 }, (_, i) => ({
        ...Records.commonBlank("paint"),
        id: `job-${i}`,
      }));
      Collections.saveJobs();
    });
    await page.evaluate(() => QVStore.flushAll());
    await reload(page);
    assert.equal(await jobCount(page), 150);
    assert.deepEqual(await page.evaluate(() => QVStore.info().then((i) => i.moved)), [JOBS]);
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

test("saves of a moved job list right before a reload are all kept", async () => {
  const app = await openReadyApp();
  try {
    const { page } = app;
    await fillKeyValueStorage(page);
    await addJobs(page, 1, 3_000_000);
    await page.evaluate(() => QVStore.flushAll());
    // The page reloads while the writes of the saves run.
    await Promise.all([page.waitForEvent("framenavigated"), addJobs(page, 6, 0, true)]);
    await page.waitForFunction(() => document.documentElement.dataset.core === "ready");
    assert.equal(await jobCount(page), 7);
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

test("a failed database write of a moved item shows the save notice", async () => {
  const app = await openReadyApp();
  try {
    const { page } = app;
    await fillKeyValueStorage(page);
    await addJobs(page, 1, 400_000);
    await page.evaluate(() => QVStore.flushAll());
    // Once moved, the list is written by its worker: the database refuses
    // there as well as on the page.
    await addJobs(page, 1);
    await page.evaluate(() => QVStore.flushAll());
    const refuse = () => {
      IDBObjectStore.prototype.put = function () {
        throw new DOMException("Quota exceeded", "QuotaExceededError");
      };
    };
    for (const target of [page, ...page.workers()]) await target.evaluate(refuse);
    const out = await page.evaluate(async () => {
      Collections.jobs.push(Records.commonBlank("paint"));
      const saved = Collections.saveJobs();
      await QVStore.flushAll();
      return { saved, notice: document.getElementById("notice").textContent };
    });
    assert.deepEqual(out, {
      saved: true,
      notice: "Couldn't save on this device. Save a backup file now (Sync & backup).",
    });
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

test("a move list that can't be rewritten at start keeps the moved jobs", async () => {
  const app = await openReadyApp();
  try {
    const { page } = app;
    await fillKeyValueStorage(page);
    await addJobs(page, 3, 200_000);
    await page.evaluate(() => QVStore.flushAll());
    // The list names a key the database never got, so start-up cleans it;
    // then the key-value storage refuses the cleaned list.
    await page.evaluate((list) => {
      localStorage.removeItem("filler.0");
      localStorage.setItem(list, JSON.stringify(["quorvane.jobs.v1", "quorvane.never.v1"]));
    }, MOVE_LIST);
    await page.addInitScript((list) => {
      const setItem = Storage.prototype.setItem;
      Storage.prototype.setItem = function (key, value) {
        if (key === list) throw new DOMException("Quota exceeded", "QuotaExceededError");
        return setItem.call(this, key, value);
      };
    }, MOVE_LIST);
    await reload(page);
    assert.equal(await jobCount(page), 3);
    await addJobs(page, 1);
    await page.evaluate(() => QVStore.flushAll());
    await reload(page);
    assert.equal(await jobCount(page), 4);
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});
