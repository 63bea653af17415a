// The host killed at random moments of an update install (Linux build with the
// test update key): whatever moment the process ends at, App/current names a
// folder holding the complete tree of one published version, and the next run
// finishes the install (or finds it finished), cleans up and serves.
import assert from "node:assert/strict";
import crypto from "node:crypto";
import fs from "node:fs/promises";
import path from "node:path";
import { test } from "node:test";
import { freePort, hostFixture, startHost, waitUntilServing } from "./test_support/host_process.mjs";
import {
  publish,
  readTree,
  serveFolder,
  waitForReadyUpdate,
  writeTree,
} from "./test_support/update_folder.mjs";

const ROUNDS = 20;
// The update check starts 160 ms after start; without heartbeats the host
// would end 3.6 s after start.
const SCALE = "0.02";
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// 600 files of about 5 kB that do not compress to nothing, the same in
// every version; only the page tells the versions apart.
const SHARED = {};
for (let i = 0; i < 600; i++) {
  SHARED[`part${i % 20}/file${i}.txt`] = crypto.randomBytes(3600).toString("base64");
}
const treeOf = (n) => ({ ...SHARED, "index.html": `<html><head></head><body>v${n}</body></html>` });

async function assertTree(folder, n, when) {
  assert.deepEqual(await readTree(folder), treeOf(n), `the tree of ${n} ${when}`);
}

test(
  "killing the host during an install never leaves App/current on an incomplete tree",
  { timeout: 120_000 },
  async (t) => {
    const fixture = await hostFixture("linux", null, { testKey: true });
    const out = path.join(fixture.dir, "out");
    const server = await serveFolder(out);
    const env = { QV_HOST_UPDATE_FOLDER: server.folder, QV_HOST_TIME_SCALE: SCALE };
    const app = path.join(fixture.dataDir, "App");
    const current = async () => Number(await fs.readFile(path.join(app, "current"), "utf8"));

    const hosts = [];
    const content = path.join(fixture.dir, "content");
    await writeTree(content, SHARED);
    async function publishVersion(n) {
      await writeTree(content, { "index.html": treeOf(n)["index.html"] });
      return publish(content, `1.${n - 10000}`, n, out);
    }
    // Starts a host and waits until it asks for `file`; heartbeats meanwhile.
    async function startUntilDownload(file) {
      const host = startHost(fixture, await freePort(), env);
      hosts.push(host);
      await waitUntilServing(host);
      while (!server.requests.includes(`/desktop/${file}`) && host.child.exitCode === null) {
        await fetch(`${host.base}/__ping`).catch(() => {});
        await sleep(2);
      }
      return host;
    }
    // The time from asking for the archive to announcing the update; the
    // kills fall within the latest one, so they track the machine's load.
    let installMs;
    async function timedInstall(file, v) {
      const host = await startUntilDownload(file);
      const began = Date.now();
      assert.equal(await waitForReadyUpdate(host, 30_000), v);
      installMs = Date.now() - began;
      return host;
    }

    try {
      let host = await timedInstall(await publishVersion(10080), "1.80");
      await host.stop();

      const outcomes = { before: 0, staged: 0, after: 0 };
      for (let n = 10081; n < 10081 + ROUNDS; n++) {
        const file = await publishVersion(n);
        const v = `1.${n - 10000}`;
        server.requests.length = 0;
        host = await startUntilDownload(file);
        await sleep(Math.random() * installMs);
        await host.stop();

        // The kill: the pointer names a complete tree, old or new.
        const named = await current();
        assert.ok(named === n || named === n - 1, `App/current holds ${named} in round ${n}`);
        await assertTree(path.join(app, String(named)), named, `after the kill in round ${n}`);
        const entries = await fs.readdir(app);
        if (named === n) outcomes.after++;
        else if (entries.includes(`${n}.tmp`)) outcomes.staged++;
        else outcomes.before++;

        // The next run serves what the pointer names and completes the
        // install when the kill came before the switch.
        server.requests.length = 0;
        if (named === n) {
          host = startHost(fixture, await freePort(), env);
          hosts.push(host);
          await waitUntilServing(host);
        } else {
          host = await timedInstall(file, v);
        }
        const page = await (await fetch(`${host.base}/`)).text();
        assert.match(page, new RegExp(`<body>v${named}</body>`));
        await host.stop();
        assert.equal(await current(), n);
        await assertTree(path.join(app, String(n)), n, `after the next run in round ${n}`);
        assert.deepEqual(
          (await fs.readdir(app)).filter((name) => name.endsWith(".tmp")),
          [],
          "no staging folder is left",
        );
      }
      t.diagnostic(`latest install ${installMs} ms; kills ${JSON.stringify(outcomes)}`);
      assert.ok(outcomes.staged > 0, "some kills fell while the archive was being unpacked");
    } finally {
      for (const h of hosts) await h.stop();
      await server.close();
      await fixture.remove();
    }
  },
);
