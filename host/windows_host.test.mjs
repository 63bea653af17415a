// The Windows build (quorvane.exe) under Wine: the same routes as the Linux
// build, the hand-over to a running host, the port message, idle and slow
// clients, and a signed update installed through WinHTTP and BCrypt
// (quorvane_testkey.exe).
import assert from "node:assert/strict";
import fs from "node:fs/promises";
import http from "node:http";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import {
  createWinePrefix,
  freePort,
  hostFixture,
  startHost,
  waitUntilServing,
} from "./test_support/host_process.mjs";
import { routeTests } from "./test_support/route_cases.mjs";
import { slowClientsAreDropped } from "./test_support/slow_client_cases.mjs";
import { otherKeyTest } from "./test_support/update_cases.mjs";
import {
  publish,
  readTree,
  serveFolder,
  waitForReadyUpdate,
  writeTree,
} from "./test_support/update_folder.mjs";

describe("Windows host under Wine", { timeout: 300_000 }, () => {
  let wine;
  let fixture;
  let host;
  before(async () => {
    wine = await createWinePrefix();
    fixture = await hostFixture("windows", wine);
    host = startHost(fixture, await freePort());
    await waitUntilServing(host, 60_000);
  });
  after(async () => {
    await host?.stop();
    await fixture?.remove();
    await wine?.remove();
  });

  routeTests(() => host);

  test("the app window gets the five arguments, with the profile under %LOCALAPPDATA%", async () => {
    const args = await fixture.browserArgsSoon();
    assert.equal(args.length, 5);
    assert.equal(args[0], `--app=http://127.0.0.1:${host.port}/`);
    assert.match(args[1], /^--user-data-dir=C:\\users\\[^\\]+\\AppData\\Local\\Quorvane\\WebData$/);
    assert.deepEqual(args.slice(2), [
      "--no-first-run",
      "--no-default-browser-check",
      "--window-size=1100,900",
    ]);
  });

  test("a second start opens a window against the running host and ends", async () => {
    const second = await hostFixture("windows", wine);
    try {
      const { code } = await startHost(second, host.port).exited;
      assert.equal(code, 0);
      assert.equal((await second.browserArgsSoon())[0], `--app=http://127.0.0.1:${host.port}/`);
      assert.equal(await second.message(), null);
    } finally {
      await second.remove();
    }
  });

  test("a port held by another HTTP server gives the message and no window", async () => {
    const other = http.createServer((req, res) => res.writeHead(200).end("hello"));
    const port = await freePort();
    await new Promise((r) => other.listen(port, "127.0.0.1", r));
    const third = await hostFixture("windows", wine);
    try {
      const { code } = await startHost(third, port).exited;
      assert.equal(code, 1);
      assert.equal(
        await third.message(),
        `Quorvane couldn't start because another program is using port ${port}.\n\nRestart the computer and try again.`,
      );
      assert.equal(await third.browserArgs(), null);
    } finally {
      other.close();
      await third.remove();
    }
  });

  test("idle and slow clients are dropped after the time-out while /__ping keeps answering", async () => {
    const slow = await hostFixture("windows", wine);
    // One host second is 50 ms: the 30 s connection time-out is 1.5 s.
    const run = startHost(slow, await freePort(), { QV_HOST_TIME_SCALE: "0.05" });
    try {
      await waitUntilServing(run, 60_000);
      await slowClientsAreDropped(run, { timeoutMs: 1500, lateMs: 1500 });
    } finally {
      await run.stop();
      await slow.remove();
    }
  });

  test("a signed update over loopback HTTP is installed and served from the next start", async () => {
    const fixture = await hostFixture("windows", wine, { testKey: true });
    const content = { "index.html": "<html><head></head><body>v10080</body></html>", "js/app.js": "app" };
    await writeTree(path.join(fixture.dir, "content"), content);
    const file = publish(path.join(fixture.dir, "content"), "1.80", 10080, path.join(fixture.dir, "out"));
    const server = await serveFolder(path.join(fixture.dir, "out"));
    const env = { QV_HOST_UPDATE_FOLDER: server.folder, QV_HOST_TIME_SCALE: "0.1" };
    const app = path.join(fixture.dataDir, "App");
    let run = startHost(fixture, await freePort(), env);
    try {
      await waitUntilServing(run, 60_000);
      assert.equal(await waitForReadyUpdate(run, 30_000), "1.80");
      assert.deepEqual(server.requests, ["/desktop/update.json", `/desktop/${file}`]);
      assert.equal(await fs.readFile(path.join(app, "current"), "utf8"), "10080");
      assert.deepEqual(await readTree(path.join(app, "10080")), content);

      await run.stop();
      run = startHost(fixture, await freePort(), env);
      await waitUntilServing(run, 60_000);
      assert.match(await (await fetch(`${run.base}/`)).text(), /<\/script><\/head><body>v10080/);
      assert.equal(await (await fetch(`${run.base}/js/app.js`)).text(), "app");
    } finally {
      await run.stop();
      await server.close();
      await fixture.remove();
      // The prefix's data folder is shared by every host of this file.
      await fs.rm(app, { recursive: true, force: true });
    }
  });

  otherKeyTest("windows", () => wine, "0.1");
});
