import { test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs/promises";
import os from "node:os";
import path from "node:path";
import { openApp, openReadyApp, reload } from "../test_support/browser.mjs";

async function downloaded(page, action) {
  const [download] = await Promise.all([page.waitForEvent("download"), page.evaluate(action)]);
  const chunks = [];
  for await (const c of await download.createReadStream()) chunks.push(c);
  return { name: download.suggestedFilename(), text: Buffer.concat(chunks).toString("utf8") };
}

const withoutTime = (text) => text.replace(/"exported": "[^"]*"/, "");

test("save backup, import it with the question, save again: the same bytes", async () => {
  const app = await openApp();
  let first;
  try {
    const { page } = app;
    await page.evaluate(async () => {
      Collections.settings.company.name = "Acme Painting";
      Collections.saveSettings();
      const job = Records.commonBlank("tile");
      job.customer = "Dana";
      job.rooms = [{ name: "Bath", L: 7.25, W: "5" }];
      Collections.jobs.push(job, Records.blankJob());
      Collections.saveJobs();
      Collections.projects.push({ id: "p1", scopes: [job.id] });
      Collections.saveProjects();
      await Files.keep({ name: "plan.pdf", kind: "drawings", type: "application/pdf" }, "SGVsbG8=");
    });
    first = await downloaded(page, () => Backup.save());
    assert.match(first.name, /^quorvane-backup-\d{4}-\d\d-\d\d\.json$/);
    assert.match(first.text, /^\{\n "app": "Quorvane",\n "exported": "/);

    // The question: "Keep mine" leaves the settings, then "Replace settings".
    const asked = await page.evaluate(async (text) => {
      const questions = [];
      const keep = await Backup.importText(text, async (q) => (questions.push(q), false));
      const notice = document.getElementById("notice").textContent;
      const replace = await Backup.importText(text, async () => true);
      return { questions, keep, notice, replace };
    }, first.text);
    assert.deepEqual(asked.questions, [
      {
        message: "Also replace this browser's settings with the ones in the backup?",
        yes: "Replace settings",
        no: "Keep mine",
      },
    ]);
    assert.equal(asked.notice, "Imported: 0 new, 0 updated.");
    assert.equal(asked.replace.ok, true);
    await reload(page);
    const second = await downloaded(page, () => Backup.save());
    assert.equal(withoutTime(second.text), withoutTime(first.text));
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }

  // On a new device the same backup brings back every job and file.
  const fresh = await openApp();
  try {
    const { page } = fresh;
    const result = await page.evaluate(async (text) => {
      const r = await Backup.importText(text, async () => true);
      const ids = Object.keys(Collections.files);
      return {
        r,
        jobs: Collections.jobs.length,
        name: Collections.settings.company.name,
        file: await QVStore.fileGet(ids[0]),
      };
    }, first.text);
    assert.equal(result.r.message, "Imported: 3 new, 0 updated.");
    assert.deepEqual([result.jobs, result.name, result.file], [2, "Acme Painting", "SGVsbG8="]);
  } finally {
    await fresh.close();
  }
});

test("import backup file goes through the file chooser", async () => {
  const app = await openReadyApp();
  try {
    const { page } = app;
    const backup = JSON.stringify({
      app: "Quorvane",
      jobs: [{ id: "job-a", trade: "floor", customer: "Lee" }],
    });
    const [chooser] = await Promise.all([
      page.waitForEvent("filechooser"),
      page.getByRole("button", { name: "Import backup file" }).click(),
    ]);
    await chooser.setFiles({
      name: "quorvane-backup.json",
      mimeType: "application/json",
      buffer: Buffer.from(backup),
    });
    await page.locator("#notice").filter({ hasText: "Imported: 1 new, 0 updated." }).waitFor();
    await page
      .locator("#backup .hint")
      .filter({ hasText: "On this device: 1 job · under 0.1 MB." })
      .waitFor();
  } finally {
    await app.close();
  }
});

test("a backup file over 200 MB is refused by its size, before it is read", async () => {
  const folder = await fs.mkdtemp(path.join(os.tmpdir(), "qv-backup-"));
  const app = await openReadyApp();
  try {
    const { page } = app;
    // A sparse file: its size is all that is real, nothing is written.
    const big = path.join(folder, "quorvane-backup-big.json");
    await fs.writeFile(big, "");
    await fs.truncate(big, 200 * 1024 * 1024 + 1);
    await page.evaluate(() => {
      globalThis.reads = [];
      for (const [proto, names] of [
        [Blob.prototype, ["text", "arrayBuffer", "stream", "slice"]],
        [FileReader.prototype, ["readAsText", "readAsArrayBuffer", "readAsDataURL", "readAsBinaryString"]],
      ]) {
        for (const name of names) {
          const real = proto[name];
          proto[name] = function (...args) {
            globalThis.reads.push(name);
            return real.apply(this, args);
          };
        }
      }
    });
    const [chooser] = await Promise.all([
      page.waitForEvent("filechooser"),
      page.getByRole("button", { name: "Import backup file" }).click(),
    ]);
    await chooser.setFiles(big);
    await page.locator("#notice").filter({ hasText: /\S/ }).waitFor();
    assert.equal(
      await page.locator("#notice").textContent(),
      "That backup is too large to import here: a backup may be at most 200 MB.",
    );
    assert.deepEqual(await page.evaluate(() => globalThis.reads), []);
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
    await fs.rm(folder, { recursive: true, force: true });
  }
});

test("file saves say where they went: the downloads, or the hosted preview's facility", async () => {
  const app = await openReadyApp();
  try {
    const { page } = app;
    const saved = await downloaded(page, () => Backup.save());
    assert.match(saved.name, /^quorvane-backup-\d{4}-\d\d-\d\d\.json$/);
    await page.locator("#notice", { hasText: "Saved to your downloads." }).waitFor();

    // In the hosted preview every file goes to the embedding host instead.
    const hosted = await page.evaluate(async () => {
      globalThis.QV_PREVIEW = true;
      const notice = () => document.getElementById("notice").textContent;
      const out = [];
      delete globalThis.QV_HOST_DOWNLOAD;
      await Backup.save();
      out.push({ answer: "none", notice: notice() });
      const handed = [];
      for (const answer of ["saved", "declined", "waiting", "odd", "throws"]) {
        globalThis.QV_HOST_DOWNLOAD = async (name, data, type) => {
          handed.push({ name, type, starts: String(data).slice(0, 2) });
          if (answer === "throws") throw new Error("host gone");
          return answer;
        };
        await Setup.save();
        out.push({ answer, notice: notice() });
      }
      return { out, handed };
    });
    assert.deepEqual(hosted.out, [
      { answer: "none", notice: "Saving files isn't available in this view. Use Copy as text instead." },
      { answer: "saved", notice: "Saved." },
      { answer: "declined", notice: "Not saved." },
      { answer: "waiting", notice: "A save is already waiting for you to confirm." },
      { answer: "odd", notice: "Couldn't save the file here. Use Copy as text instead." },
      { answer: "throws", notice: "Couldn't save the file here. Use Copy as text instead." },
    ]);
    assert.deepEqual(hosted.handed[0], { name: "setup.json", type: "application/json", starts: "{\n" });
  } finally {
    await app.close();
  }
});

test("damaged and hostile input: the app starts, nothing saved is overwritten", async () => {
  const app = await openApp();
  try {
    const { page } = app;
    await page.evaluate(() => {
      localStorage.setItem("quorvane.jobs.v1", '[{"id":"j1"');
      localStorage.setItem("quorvane.settings.v1", "{oops");
      localStorage.setItem("quorvane.projects.v1", '[{"id":"p1"},5,"x",null]');
      localStorage.setItem("quorvane.files.v1", "[]");
      localStorage.setItem("quorvane.idb.v1", "not a list");
    });
    await reload(page);
    const state = await page.evaluate(() => ({
      jobs: Collections.jobs,
      projects: Collections.projects,
      setupDone: Collections.settings.setupDone,
      kept: localStorage.getItem("quorvane.jobs.v1"),
      settingsKept: localStorage.getItem("quorvane.settings.v1"),
    }));
    assert.deepEqual(state, {
      jobs: [],
      projects: [{ id: "p1" }],
      setupDone: false,
      kept: '[{"id":"j1"',
      settingsKept: "{oops",
    });

    // A good job list, then backups that are damaged or hostile.
    await page.evaluate(() => {
      Collections.jobs = [Records.commonBlank("paint")];
      Collections.saveJobs();
    });
    const before = await page.evaluate(() => localStorage.getItem("quorvane.jobs.v1"));
    const results = await page.evaluate(async () => {
      const out = [];
      for (const text of ["{", '{"jobs":"all"}', "[1,2]", ""])
        out.push((await Backup.importText(text, async () => true)).error);
      return out;
    });
    assert.deepEqual(
      results,
      Array(4).fill("That isn't a backup from this app. Use the whole backup file or text."),
    );
    assert.equal(await page.evaluate(() => localStorage.getItem("quorvane.jobs.v1")), before);

    // Jobs that are not objects are skipped; a file id with a space is skipped.
    const skipped = await page.evaluate(() =>
      Backup.importText(
        JSON.stringify({
          jobs: [1, "x", null, [2], { id: "job-ok", trade: "deck" }],
          files: {
            "bad id": { type: "image/png", data: "QQ==" },
            "good-id": { type: "image/png", data: "QQ==" },
          },
        }),
        async () => true,
      ).then((r) => ({
        r,
        files: Object.keys(Collections.files),
        jobs: Collections.jobs.length,
        blobs: JSON.parse(QVStore.get(Product.storageKeys().blobs)),
      })),
    );
    assert.equal(skipped.r.message, "Imported: 1 new, 0 updated, 5 skipped.");
    assert.deepEqual(skipped.files, ["good-id"]);
    assert.equal(skipped.jobs, 2);
    // The file taken is here in full: its bytes came with the backup.
    assert.deepEqual(skipped.blobs, { full: { "good-id": true } });

    // A failure in the middle of saving puts every item back as it was.
    const rolledBack = await page.evaluate(async () => {
      const saved = [
        "quorvane.jobs.v1",
        "quorvane.projects.v1",
        "quorvane.settings.v1",
        "quorvane.files.v1",
      ].map((k) => localStorage.getItem(k));
      const set = QVStore.set;
      QVStore.set = (key, text) => {
        if (key !== "quorvane.jobs.v1") return set(key, text);
        QVStore.set = set;
        throw new Error("interrupted");
      };
      const r = await Backup.importText(
        JSON.stringify({
          settings: { company: { name: "Other" } },
          jobs: [{ id: "job-new" }],
          projects: [{ id: "p-new" }],
          files: { "new-file": { type: "image/png", data: "QQ==" } },
        }),
        async () => true,
      );
      QVStore.set = set;
      const after = [
        "quorvane.jobs.v1",
        "quorvane.projects.v1",
        "quorvane.settings.v1",
        "quorvane.files.v1",
      ].map((k) => localStorage.getItem(k));
      return {
        ok: r.ok,
        error: r.error,
        same: JSON.stringify(saved) === JSON.stringify(after),
        file: await QVStore.fileGet("new-file"),
      };
    });
    assert.deepEqual(rolledBack, {
      ok: false,
      error: "That isn't a backup from this app. Use the whole backup file or text.",
      same: true,
      file: null,
    });
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

test("a 50 MB backup imports beside what is here", async () => {
  const app = await openApp();
  try {
    const { page } = app;
    const out = await page.evaluate(async () => {
      Collections.jobs = [Records.commonBlank("paint")];
      Collections.jobs[0].customer = "Already here";
      Collections.saveJobs();
      const note = "n".repeat(10_000);
      const jobs = Array.from({ length: 5000 }, (_, i) => ({
        id: `job-big-${i}`,
        trade: "tile",
        notes: { other: note },
      }));
      const text = JSON.stringify({ app: "Quorvane", jobs });
      const r = await Backup.importText(text, async () => true);
      await QVStore.flushAll();
      return { size: text.length, r };
    });
    assert.ok(out.size > 50_000_000);
    assert.equal(out.r.message, "Imported: 5000 new, 0 updated.");
    await reload(page);
    const after = await page.evaluate(() => ({
      count: Collections.jobs.length,
      first: Collections.jobs[0].customer,
      moved: QVStore.info().then((i) => i.moved),
    }));
    assert.equal(after.count, 5001);
    assert.equal(after.first, "Already here");
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

test("setup files: loaded by hand, handed over early, and read at start", async () => {
  const app = await openApp("/", {
    init: () => {
      globalThis.__qvEarly = [
        ["LoadSetupText", JSON.stringify({ settings: { company: { name: "Early Co" } } })],
      ];
    },
  });
  try {
    const { page } = app;
    await page.locator("#notice").filter({ hasText: "Setup loaded for Early Co." }).waitFor();
    const loaded = await page.evaluate(() => {
      Collections.settings.termsAccepted = { v: 1, date: "2024-01-02", by: "Sam" };
      const id = Collections.settings.installId;
      const refused = Setup.loadText(JSON.stringify({ settings: { tax: { mode: "all" } } }));
      const refusal = document.getElementById("notice").textContent;
      const ok = Setup.loadText(
        JSON.stringify({ settings: { company: { name: "Acme" }, installId: "iother", termsAccepted: null } }),
      );
      return {
        refused,
        refusal,
        ok,
        sameId: Collections.settings.installId === id,
        terms: Collections.settings.termsAccepted,
      };
    });
    assert.deepEqual(loaded, {
      refused: false,
      refusal:
        "That isn't a setup file. Use the setup.json saved from Quorvane (Settings → Save setup file).",
      ok: true,
      sameId: true,
      terms: { v: 1, date: "2024-01-02", by: "Sam" },
    });
    const saved = await page.evaluate(
      () => JSON.parse(localStorage.getItem("quorvane.settings.v1")).company.name,
    );
    assert.equal(saved, "Acme");
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }

  // Served beside the host: a device with no settings takes it whole.
  const served = await openApp("/", {
    init: () => {
      const real = window.fetch;
      window.fetch = (url, options) =>
        String(url) === "setup.json"
          ? Promise.resolve(
              new Response(
                JSON.stringify({ settings: { company: { name: "Served" }, location: { city: "Nome" } } }),
              ),
            )
          : real(url, options);
    },
  });
  try {
    const s = await served.page.evaluate(() => Collections.settings);
    assert.equal(s.company.name, "Served");
    assert.equal(s.setupDone, true);
    assert.equal(s.termsAccepted, null);
    assert.match(s.installId, /^i[0-9a-z]{12}$/);
  } finally {
    await served.close();
  }
});

// Loading a setup file ends set-up: the lead link that arrived before it
// opens, else home; whether the file was handed over by a platform shell or
// chosen in the wizard or in Settings.
test("a setup file loaded opens the lead that was waiting, else home", async () => {
  const text = JSON.stringify({ settings: { company: { name: "Early Co" } } });
  const lead = Buffer.from(JSON.stringify({ v: 1, name: "Maya Ortiz", phone: "614-555-0190" })).toString(
    "base64url",
  );
  const cases = [
    { how: "handed over", route: `/#/lead/${lead}`, setupDone: false, opensLead: true },
    { how: "handed over", route: "/#/setup/2", setupDone: false, opensLead: false },
    { how: "handed over", route: "/#/settings/company", setupDone: true, opensLead: false },
    { how: "chosen", route: `/#/lead/${lead}`, setupDone: false, opensLead: true },
    { how: "chosen", route: "/#/setup/0", setupDone: false, opensLead: false },
    { how: "chosen", route: "/#/settings/company", setupDone: true, opensLead: false },
  ];
  for (const c of cases) {
    const settings = { termsAccepted: { v: 1, date: "2026-01-05", by: "Test" }, setupDone: c.setupDone };
    const early = c.how === "handed over" ? [["LoadSetupText", text]] : [];
    const app = await openApp(c.route, {
      init: {
        content: `localStorage.setItem("quorvane.settings.v1", ${JSON.stringify(JSON.stringify(settings))});
          globalThis.__qvEarly = ${JSON.stringify(early)};`,
      },
    });
    const label = `${c.how} on ${c.route}`;
    try {
      const { page } = app;
      await page.waitForFunction(() => document.documentElement.dataset.core === "ready");
      if (c.how === "chosen") {
        const [chooser] = await Promise.all([
          page.waitForEvent("filechooser"),
          page.getByRole("button", { name: "Load setup file" }).click(),
        ]);
        await chooser.setFiles({
          name: "setup.json",
          mimeType: "application/json",
          buffer: Buffer.from(text),
        });
      }
      // The waiting lead's own notice follows the setup's at once.
      if (c.opensLead) await page.waitForFunction(() => location.hash.startsWith("#/job/"));
      else await page.locator("#notice").filter({ hasText: "Setup loaded for Early Co." }).waitFor();
      const state = await page.evaluate(() => ({
        opened: location.hash.startsWith("#/job/") ? Collections.jobs[0]?.customer : null,
        home: location.hash === "#/" && document.getElementById("backup") !== null,
        setupDone: Collections.settings.setupDone,
        company: Collections.settings.company.name,
      }));
      assert.deepEqual(
        state,
        {
          opened: c.opensLead ? "Maya Ortiz" : null,
          home: !c.opensLead,
          setupDone: true,
          company: "Early Co",
        },
        label,
      );
      assert.deepEqual(app.errors, [], label);
    } finally {
      await app.close();
    }
  }
});
